/*
 * Drives an on-screen stick with router fingers and checks both the axes it feeds and where its
 * knob is drawn. A finger's screen position goes through the router to the stick, and after a
 * frame the tests read the raw axes from Controls and the knob's anchored position. Screen y grows
 * downwards while the axes and the knob count upwards, so the vertical sign flips on the way. All
 * cases of a test share one game, so each case has to lift its finger before the next one starts.
 */
#include "engine/ui/controlstick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/controls/controls.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/pointerrouter.h"
#include "support/uiscreen.h"

using namespace engine;
using testing_support::TestGame;
using testing_support::UiScreen;

namespace {

// A stick of radius 150 whose centre is at (250, 750) on the 1920 x 1080 screen (one canvas unit
// a pixel), with a knob of its own at its centre.
class ControlStickTest : public ::testing::Test {
protected:
    // The pad spans 100 to 400 across and 600 to 900 down, which puts its centre at 100 + 150 =
    // 250 and 600 + 150 = 750. The knob is a child of the stick, so its anchored position is an
    // offset from that centre.
    ControlStickTest() {
        router.setScreen(UiScreen::kWidth, UiScreen::kHeight);
        stickObject = ui.place("MoveStick", 100, 600, 300, 300);
        SceneObject* k = g.scene().createObject("Knob", &stickObject->transform());
        knob = k->addComponent<RectTransform>();
        knob->sizeDelta = {120, 120};
        stick = stickObject->addComponent<ControlStick>();
        stick->horizontal = "Horizontal";
        stick->vertical = "Vertical";
        stick->knob = knob;
        g.frame();
    }
    Vec2 axes() const { return {Controls::axisRaw("Horizontal"), Controls::axisRaw("Vertical")}; }

    static constexpr float kCentreX = 250, kCentreY = 750;
    // Declaration order matters here: ui and router are initialised from g, so g must be declared
    // first, and it is then destroyed after them.
    TestGame g;
    UiScreen ui{g};
    PointerRouter& router = g.engine().system<PointerRouter>();
    SceneObject* stickObject = nullptr;
    RectTransform* knob = nullptr;
    ControlStick* stick = nullptr;
};

TEST_F(ControlStickTest, TheAxesFollowTheFingersOffsetFromTheCentreAndGoBackToZeroWhenItLifts) {
    struct Case {
        const char* what;
        float dx, dy;  // screen pixels from the centre, y down
        float horizontal, vertical;
        Vec2 knobAt;  // canvas units from the centre, y up
    };
    // Beyond the rim the direction is kept and the length cut to 150: (300, -300) is 424.26 long,
    // so the knob stops at 106.066 each way and the axes read 106.066 / 150 = 0.7071. In the dead
    // zone the axes stay at 0 although the knob still follows. Past it the value is not rescaled:
    // 30 / 150 gives 0.2.
    const Case cases[] = {
        {"centre", 0, 0, 0, 0, {0, 0}},
        {"right rim", 150, 0, 1, 0, {150, 0}},
        {"left rim", -150, 0, -1, 0, {-150, 0}},
        {"top rim", 0, -150, 0, 1, {0, 150}},
        {"half way down", 0, 75, 0, -0.5f, {0, -75}},
        {"beyond the right rim", 400, 0, 1, 0, {150, 0}},
        {"beyond the rim up and right", 300, -300, 0.70710678f, 0.70710678f, {106.066f, 106.066f}},
        {"inside the dead zone", 10, -5, 0, 0, {10, 5}},
        {"just past the dead zone", 0, -30, 0, 0.2f, {0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A finger lands where it is on the pad; one at the rim or beyond slides there from the centre.
        const bool inside = std::abs(c.dx) < 150 && std::abs(c.dy) < 150;
        // The pad is a square, so the two offsets are tested separately; exactly 150 counts as the
        // rim, and such a finger lands at the centre first.
        router.fingerDown(1, kCentreX + (inside ? c.dx : 0), kCentreY + (inside ? c.dy : 0));
        router.fingerMove(1, kCentreX + c.dx, kCentreY + c.dy);
        g.frame();
        EXPECT_NEAR(axes().x, c.horizontal, 1e-4f);
        EXPECT_NEAR(axes().y, c.vertical, 1e-4f);
        EXPECT_NEAR(knob->anchoredPosition().x, c.knobAt.x, 1e-2f);
        EXPECT_NEAR(knob->anchoredPosition().y, c.knobAt.y, 1e-2f);

        router.fingerUp(1, kCentreX + c.dx, kCentreY + c.dy);
        g.frame();
        EXPECT_EQ(axes().x, 0);
        EXPECT_EQ(axes().y, 0);
        EXPECT_EQ(knob->anchoredPosition(), (Vec2{0, 0}));
    }
}

// A stick hidden (or switched off) under the finger never hears it lift.
TEST_F(ControlStickTest, LetsGoOfTheAxesWhenItGoesAwayUnderTheFinger) {
    struct Case {
        const char* what;
        void (*takeAway)(SceneObject&);
        void (*bringBack)(SceneObject&);
    };
    const Case cases[] = {
        {"hidden", [](SceneObject& o) { o.setActive(false); }, [](SceneObject& o) { o.setActive(true); }},
        {"stick disabled", [](SceneObject& o) { o.getComponent<ControlStick>()->setEnabled(false); },
         [](SceneObject& o) { o.getComponent<ControlStick>()->setEnabled(true); }},
        {"pad disabled", [](SceneObject& o) { o.getComponent<PointerEvents>()->setEnabled(false); },
         [](SceneObject& o) { o.getComponent<PointerEvents>()->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        router.fingerDown(1, kCentreX, kCentreY - 150);
        g.frame();
        ASSERT_EQ(axes().y, 1);

        c.takeAway(*stickObject);
        // The axes are read after two frames, so letting go within the first one is not demanded.
        g.frame();
        g.frame();
        EXPECT_EQ(axes().y, 0);
        // The router still has finger 1 down. Its movement to the right rim would read as 1 across
        // if the stick had kept hold of it.
        router.fingerMove(1, kCentreX + 150, kCentreY);
        g.frame();
        EXPECT_EQ(axes().x, 0);
        router.fingerUp(1, kCentreX + 150, kCentreY);

        c.bringBack(*stickObject);
        EXPECT_EQ(knob->anchoredPosition(), (Vec2{0, 0}));
        // The new finger lands 140 pixels right of the centre, still inside the pad, and gives 140
        // / 150 = 0.9333: the stick works again after coming back.
        router.fingerDown(1, kCentreX + 140, kCentreY);
        g.frame();
        EXPECT_NEAR(axes().x, 0.9333f, 1e-4f);
        router.fingerUp(1, kCentreX + 140, kCentreY);
        g.frame();
    }
}

}  // namespace
