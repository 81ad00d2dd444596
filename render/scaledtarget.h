// Draws a frame at a fraction of the screen's pixels and scales it up to fill the screen, so
// a weak phone shades fewer pixels. At a scale of 1 the renderer draws straight into the
// destination. The smaller picture lives in a framebuffer of its own, kept between frames.
#pragma once
#include <epoxy/gl.h>

#include "engine/objects/scene.h"
#include "render/framebuffertarget.h"
#include "render/renderer.h"

namespace render {

class ScaledTarget {
public:
    // The smallest and largest fraction of the screen's width (and height) drawn.
    static constexpr float kSmallestScale = 0.5f;
    static constexpr float kLargestScale = 1.0f;

    // Draws into the framebuffer `destination` of width x height pixels; `scale` is kept within
    // the range above (a value that is no number draws at full size). Needs the renderer's
    // GL context current.
    void draw(Renderer& renderer, const engine::Scene& scene, int width, int height, float scale, double now,
              GLuint destination);
    // The size the last frame was drawn at, before it was scaled up.
    int drawnWidth() const { return drawnWidth_; }
    int drawnHeight() const { return drawnHeight_; }

private:
    FramebufferTarget smaller_;
    int drawnWidth_ = 0, drawnHeight_ = 0;
};

}  // namespace render
