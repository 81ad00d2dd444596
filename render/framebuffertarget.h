// A framebuffer with a colour and a depth renderbuffer of one size, made again when the size
// changes. The offscreen pictures and the render scale's smaller frame both draw into one.
// Needs a current GL context whenever it is sized or freed.
#pragma once
#include <epoxy/gl.h>

namespace render {

class FramebufferTarget {
public:
    FramebufferTarget() = default;
    ~FramebufferTarget() { free(); }
    FramebufferTarget(const FramebufferTarget&) = delete;
    FramebufferTarget& operator=(const FramebufferTarget&) = delete;

    // Keeps the buffers when the size is the same; else makes them anew.
    void resize(int width, int height);
    void free();

    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace render
