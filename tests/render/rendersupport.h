// Offscreen pictures for the renderer's tests. Every test here draws through
// EGL surfaceless; where no such context can be made the test is skipped
// with the reason, rather than failing on a machine without GL.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/screencapture.h"
#include "engine/ui/colour.h"
#include "render/offscreenrenderer.h"

namespace render_support {

struct Pixel {
    int r = 0, g = 0, b = 0;
};

inline Pixel pixelAt(const engine::ScreenFrame& f, int x, int y) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)) * 3;
    return {f.rgb[i], f.rgb[i + 1], f.rgb[i + 2]};
}

inline std::ostream& operator<<(std::ostream& os, Pixel p) {
    return os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
}

class Offscreen : public ::testing::Test {
protected:
    // Skips the test when no offscreen GL context can be made here.
    bool open(int width, int height) {
        std::string why;
        gl = render::OffscreenRenderer::create(width, height, why);
        if (!gl) {
            skipReason = "no offscreen GL context (EGL surfaceless) on this machine: " + why;
            return false;
        }
        return true;
    }
    engine::ScreenFrame picture(const engine::Scene& scene, double now = 0) {
        gl->draw(scene, now);
        engine::ScreenFrame f;
        EXPECT_TRUE(gl->read(f));
        return f;
    }

    std::unique_ptr<render::OffscreenRenderer> gl;
    std::string skipReason;
};

#define OPEN_OFFSCREEN_OR_SKIP(w, h) \
    if (!open(w, h)) GTEST_SKIP() << skipReason

}  // namespace render_support
