/*
 * Checks that the renderer can draw at a reduced size and still deliver a full-size picture. Two
 * coloured UI squares give the picture known colours in known places; the tests set a scale, draw,
 * and then read the drawn size from the scaled target, so a picture has to be taken after each
 * change of scale.
 */
#include "render/scaledtarget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "rendersupport.h"
#include "support/testgame.h"

using namespace engine;
using render_support::Offscreen;
using render_support::Pixel;
using render_support::pixelAt;
using testing_support::TestGame;

namespace {

// Both sides halve evenly, so half scale is exactly 160 by 90, a quarter of the 57600 pixels.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The screen's other two quarters stay without a widget and show whatever the renderer puts behind
// the UI.
class RenderScale : public Offscreen {
protected:
    // A red square filling the bottom-left quarter of the screen and a green one the top-right.
    void buildQuarters() {
        SceneObject* canvas = g.scene().createObject("Canvas");
        canvas->addComponent<Canvas>();
        const struct {
            const char* name;
            Vec2 anchorMin, anchorMax;
            Colour colour;
        } parts[] = {{"Red", {0, 0}, {0.5f, 0.5f}, Colour::red()}, {"Green", {0.5f, 0.5f}, {1, 1}, Colour::green()}};
        for (const auto& p : parts) {
            SceneObject* o = g.scene().createObject(p.name, &canvas->transform());
            auto* rect = o->addComponent<RectTransform>();
            rect->anchorMin = p.anchorMin;
            rect->anchorMax = p.anchorMax;
            // With no size added, each rectangle is exactly the span between its anchors. Anchor y
            // counts up from the bottom, while picture rows count down from the top.
            rect->sizeDelta = {0, 0};
            o->addComponent<Image>()->colour = p.colour;
        }
    }
    TestGame g;
};

// The differences of the three channels are summed: 9 in each gives 27 and passes, 10 in each
// gives 30 and does not. This leaves room for small changes from stretching.
bool near(Pixel a, Pixel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30; }

TEST_F(RenderScale, HalfTheScaleDrawsAQuarterOfThePixelsAndStillFillsThePicture) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    buildQuarters();
    // No scale has been set yet, so this is also the check that the renderer starts at full size.
    const engine::ScreenFrame full = picture(g.scene());
    EXPECT_EQ(gl->scaledTarget().drawnWidth() * gl->scaledTarget().drawnHeight(), kWidth * kHeight);

    gl->setRenderScale(0.5f);
    const engine::ScreenFrame half = picture(g.scene());
    EXPECT_EQ(gl->scaledTarget().drawnWidth(), 160);
    EXPECT_EQ(gl->scaledTarget().drawnHeight(), 90);
    EXPECT_EQ(gl->scaledTarget().drawnWidth() * gl->scaledTarget().drawnHeight(), kWidth * kHeight / 4);
    ASSERT_EQ(half.width, kWidth);
    ASSERT_EQ(half.height, kHeight);
    // Every corner of the picture shows what it shows at full scale: the small picture is
    // stretched over all of it, not left in a corner.
    const struct {
        int x, y;
    } corners[] = {{2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}, {kWidth / 4, kHeight * 3 / 4}};
    // The corner points lie two pixels in from the edges; the fifth, (80, 135), is the middle of
    // the red square.
    for (const auto& c : corners)
        EXPECT_TRUE(near(pixelAt(half, c.x, c.y), pixelAt(full, c.x, c.y)))
            << c.x << "," << c.y << ": " << pixelAt(half, c.x, c.y) << " against " << pixelAt(full, c.x, c.y);
    // Fixed colours are checked too, since two equally blank pictures would agree everywhere.
    EXPECT_GT(pixelAt(half, 2, kHeight - 3).r, 200) << "red at the bottom left";
    EXPECT_GT(pixelAt(half, kWidth - 3, 2).g, 200) << "green at the top right";
}

TEST_F(RenderScale, AScaleOutsideFiftyToAHundredPercentIsKeptInside) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    buildQuarters();
    const struct {
        float scale;
        int width;
    } cases[] = {{0.1f, 160}, {0.75f, 240}, {2.0f, 320}, {std::numeric_limits<float>::quiet_NaN(), 320}};
    // 0.1 is raised to 0.5, giving 160; 0.75 is kept, giving 240; 2.0 is lowered to 1, giving 320.
    // NaN fails every comparison with a limit, and the expected result for it is full size.
    for (const auto& c : cases) {
        gl->setRenderScale(c.scale);
        picture(g.scene());
        EXPECT_EQ(gl->scaledTarget().drawnWidth(), c.width) << c.scale;
    }
}

}  // namespace
