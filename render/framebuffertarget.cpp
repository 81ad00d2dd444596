/*
 * Keeps one framebuffer with its colour and depth storage at a requested size, so resize can be
 * called every frame and costs a comparison until the size changes. A change drops all three
 * objects through free and builds new ones.
 */
#include "render/framebuffertarget.h"

namespace render {

void FramebufferTarget::free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second call, or the destructor after it, delete nothing.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

void FramebufferTarget::resize(int width, int height) {
    // Returning here binds nothing, while a rebuild leaves the new framebuffer bound.
    if (framebuffer_ && width == width_ && height == height_) return;
    free();
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

}  // namespace render
