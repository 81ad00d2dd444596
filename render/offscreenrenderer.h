// Pictures without a window: an EGL surfaceless context, a framebuffer of
// the asked size and the renderer drawing into it. Used for --screenshot,
// the screenshot script, the renderer's tests and the frame-time benchmark.
#pragma once
#include <memory>
#include <string>

#include "engine/app/screencapture.h"
#include "engine/objects/scene.h"
#include "render/framebuffertarget.h"
#include "render/offscreencontext.h"
#include "render/renderer.h"
#include "render/scaledtarget.h"

namespace render {

class OffscreenRenderer {
public:
    // Null, with the reason in `why`, when no GL context can be made here.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height, std::string& why);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // The fraction of the picture's width and height drawn before it is scaled up to fill it
    // (see ScaledTarget).
    void setRenderScale(float scale) { renderScale_ = scale; }
    const ScaledTarget& scaledTarget() const { return *scaled_; }
    void draw(const engine::Scene& scene, double now);
    // Waits for the drawing to end and reads the picture back (rows top down).
    bool read(engine::ScreenFrame& out);

    Renderer& renderer() { return *renderer_; }
    const std::string& description() const { return context_->description(); }

private:
    OffscreenRenderer() = default;

    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ScaledTarget> scaled_ = std::make_unique<ScaledTarget>();
    float renderScale_ = 1;
    std::unique_ptr<FramebufferTarget> target_ = std::make_unique<FramebufferTarget>();
    int width_ = 0, height_ = 0;
};

}  // namespace render
