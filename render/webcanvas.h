// The browser's drawing surface: a WebGL2 (OpenGL ES 3.0) context on the page's canvas,
// drawn by the same renderer as the desktop window, at the saved render scale.
#pragma once
#include <memory>
#include <string>

#include "engine/app/screencapture.h"
#include "engine/objects/scene.h"
#include "render/renderer.h"
#include "render/scaledtarget.h"

namespace render {

class WebCanvas {
public:
    // Null, with the reason in `why`, when the page's canvas (`selector`) gives no WebGL2.
    static std::unique_ptr<WebCanvas> open(const std::string& selector, std::string& why);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Sizes the canvas's pixels to its CSS size times the display's pixel ratio; returns
    // true when that changed. The size is then what `width()` and `height()` give.
    bool fitToPage();
    int width() const { return width_; }
    int height() const { return height_; }
    double pixelRatio() const { return pixelRatio_; }
    const std::string& description() const { return description_; }

    void setRenderScale(float scale) { renderScale_ = scale; }
    void draw(const engine::Scene& scene, double now);
    // The frame just drawn; only until the page shows it, so right after draw.
    bool read(engine::ScreenFrame& out) const;

private:
    WebCanvas() = default;
    std::string selector_;
    int context_ = 0;
    int width_ = 0, height_ = 0;
    double pixelRatio_ = 1;
    float renderScale_ = 1;
    std::string description_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ScaledTarget> scaled_ = std::make_unique<ScaledTarget>();
};

}  // namespace render
