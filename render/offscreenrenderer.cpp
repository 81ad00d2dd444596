#include "render/offscreenrenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace render {

namespace {
// Keeps a typo in --size from asking for gigabytes.
constexpr int kLargestSide = 8192;
}  // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height, std::string& why) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer);
    r->context_ = OffscreenContext::create(why);
    if (!r->context_) return nullptr;
    r->renderer_ = Renderer::create(why);
    if (!r->renderer_) return nullptr;
    r->resize(width, height);
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    if (!context_) return;
    context_->makeCurrent();
    scaled_.reset();
    renderer_.reset();
    freeTarget();
}

void OffscreenRenderer::freeTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
}

void OffscreenRenderer::resize(int width, int height) {
    width = std::clamp(width, 1, kLargestSide);
    height = std::clamp(height, 1, kLargestSide);
    if (framebuffer_ && width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    context_->makeCurrent();
    freeTarget();
    makeTarget();
}

void OffscreenRenderer::makeTarget() {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void OffscreenRenderer::draw(const engine::Scene& scene, double now) {
    context_->makeCurrent();
    scaled_->draw(*renderer_, scene, width_, height_, renderScale_, now, framebuffer_);
}

bool OffscreenRenderer::read(engine::ScreenFrame& out) {
    context_->makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    out.width = width_;
    out.height = height_;
    auto row = static_cast<size_t>(width_) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run bottom up; pictures top down.
    out.rgb.resize(bottomUp.size());
    for (int y = 0; y < height_; ++y)
        std::memcpy(&out.rgb[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height_ - 1 - y) * row], row);
    return true;
}

}  // namespace render
