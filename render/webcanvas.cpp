/*
 * Opens a WebGL2 context on a page canvas, keeps the canvas's pixel size matched to its CSS size,
 * draws scenes through a ScaledTarget and reads the result back as packed RGB. open makes the
 * context current before it creates the renderer, then takes the first size. After that draw and
 * read use the size fitToPage last stored, so a resized page reaches the picture once fitToPage
 * runs again.
 */
#include "render/webcanvas.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace render {

std::unique_ptr<WebCanvas> WebCanvas::open(const std::string& selector, std::string& why) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    // A picture of the frame is read right after it is drawn, before the page shows it, so
    // the canvas need not keep it (keeping it costs a copy of every frame).
    attributes.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        why = "the canvas " + selector + " gives no WebGL2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas);
    canvas->selector_ = selector;
    canvas->context_ = static_cast<int>(context);
    canvas->renderer_ = Renderer::create(why);
    // Returning here destroys the half-built canvas, and its destructor gives the context back.
    if (!canvas->renderer_) return nullptr;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    canvas->description_ = std::string("WebGL2, ") + (renderer ? renderer : "?");
    canvas->fitToPage();
    return canvas;
}

WebCanvas::~WebCanvas() {
    // Both are dropped before the context is destroyed; as plain members they would outlive it.
    scaled_.reset();
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::fitToPage() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    pixelRatio_ = emscripten_get_device_pixel_ratio();
    // Written as a negation so that a NaN ratio also falls back to 1.
    if (!(pixelRatio_ > 0)) pixelRatio_ = 1;
    // Rounded, not cut off: 333.3 CSS pixels at a ratio of 1.5 are 499.95, so 500.
    const int w = static_cast<int>(std::lround(cssWidth * pixelRatio_));
    const int h = static_cast<int>(std::lround(cssHeight * pixelRatio_));
    if (w == width_ && h == height_) return false;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(selector_.c_str(), w, h);
    return true;
}

void WebCanvas::draw(const engine::Scene& scene, double now) {
    emscripten_webgl_make_context_current(context_);
    scaled_->draw(*renderer_, scene, width_, height_, renderScale_, now, 0);
}

bool WebCanvas::read(engine::ScreenFrame& out) const {
    if (width_ <= 0 || height_ <= 0) return false;
    const auto row = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // WebGL reads the default framebuffer as RGBA only.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.width = width_;
    out.height = height_;
    out.rgb.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
    for (int y = 0; y < height_; ++y) {
        // GL's first row is the bottom one, so output row 0 comes from row height_ - 1.
        const std::uint8_t* from = &bottomUp[static_cast<size_t>(height_ - 1 - y) * row];
        std::uint8_t* to = &out.rgb[static_cast<size_t>(y) * static_cast<size_t>(width_) * 3];
        // Copies three of each four bytes, which drops alpha.
        for (int x = 0; x < width_; ++x) std::memcpy(to + x * 3, from + x * 4, 3);
    }
    return true;
}

}  // namespace render
