#include "render/scaledtarget.h"

#include <algorithm>
#include <cmath>

namespace render {

ScaledTarget::~ScaledTarget() { free(); }

void ScaledTarget::free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

void ScaledTarget::resize(int width, int height) {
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

void ScaledTarget::draw(Renderer& renderer, const engine::Scene& scene, int width, int height, float scale, double now,
                        GLuint destination) {
    if (!std::isfinite(scale)) scale = kLargestScale;
    scale = std::clamp(scale, kSmallestScale, kLargestScale);
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    drawnWidth_ = w;
    drawnHeight_ = h;
    if (w >= width && h >= height) {
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
        renderer.draw(scene, width, height, now);
        return;
    }
    resize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    renderer.draw(scene, w, h, now);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

}  // namespace render
