/*
 * Ties a surfaceless context, a renderer and a framebuffer together to draw scenes and read them
 * back as RGB rows. The context is made first, because the others do their GL work in it, and goes
 * last. Each method that touches GL makes the context current first, so several of these objects
 * can take turns on one thread. A picture is drawn with draw and then fetched with read, which
 * sees whatever the framebuffer holds.
 */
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
    // GL objects are deleted in whichever context is current, so this one is selected before they
    // go. context_ is declared first and so is destroyed after them.
    context_->makeCurrent();
    scaled_.reset();
    renderer_.reset();
    target_.reset();
}

void OffscreenRenderer::resize(int width, int height) {
    // Sizes out of range are bent, not refused: 0 becomes 1 and 100000 becomes 8192. width() and
    // height() report the result.
    width = std::clamp(width, 1, kLargestSide);
    height = std::clamp(height, 1, kLargestSide);
    width_ = width;
    height_ = height;
    context_->makeCurrent();
    target_->resize(width, height);
}

void OffscreenRenderer::draw(const engine::Scene& scene, double now) {
    context_->makeCurrent();
    scaled_->draw(*renderer_, scene, width_, height_, renderScale_, now, target_->framebuffer());
}

bool OffscreenRenderer::read(engine::ScreenFrame& out) {
    context_->makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer());
    out.width = width_;
    out.height = height_;
    auto row = static_cast<size_t>(width_) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height_));
    // The default alignment of 4 would pad rows: at width 5 a row is 15 bytes, but GL would write
    // 16 and run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run bottom up; pictures top down.
    out.rgb.resize(bottomUp.size());
    // With a height of 3, row 0 of the picture comes from row 2 of the buffer.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&out.rgb[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height_ - 1 - y) * row], row);
    return true;
}

}  // namespace render
