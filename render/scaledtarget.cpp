/*
 * Draws the scene into a smaller framebuffer and stretches it over the destination, or draws
 * straight into the destination when nothing would be saved.
 */
#include "render/scaledtarget.h"

#include <algorithm>
#include <cmath>

namespace render {

void ScaledTarget::draw(Renderer& renderer, const engine::Scene& scene, int width, int height, float scale, double now,
                        GLuint destination) {
    // std::clamp lets NaN through, and rounding NaN to an integer has no defined result.
    if (!std::isfinite(scale)) scale = kLargestScale;
    scale = std::clamp(scale, kSmallestScale, kLargestScale);
    // A 1920 x 1080 screen at 0.5 is drawn at 960 x 540; the floor of 1 keeps a tiny screen from
    // rounding to nothing.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    drawnWidth_ = w;
    drawnHeight_ = h;
    if (w >= width && h >= height) {
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
        renderer.draw(scene, width, height, now);
        return;
    }
    smaller_.resize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, smaller_.framebuffer());
    renderer.draw(scene, w, h, now);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, smaller_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The blit left separate read and draw bindings; this leaves both on the destination, as the
    // direct path does.
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

}  // namespace render
