/*
 * Turns finger drags over a screen area into look axes and checks how much look each frame gets.
 * The router passes finger movement to the pad, and a frame makes it readable through Controls, so
 * moves made before one frame add up and a frame without movement reads zero. The scale is
 * relative to the screen's height, and up is positive although screen y grows downwards. The last
 * test sets a stick beside the pad to show that two fingers do not disturb each other.
 */
#include "engine/ui/lookpad.h"

#include <gtest/gtest.h>

#include "engine/controls/controls.h"
#include "engine/ui/controlstick.h"
#include "engine/ui/pointerrouter.h"
#include "support/uiscreen.h"

using namespace engine;
using testing_support::TestGame;
using testing_support::UiScreen;

namespace {

// A look area over the right two thirds of the 1920 x 1080 screen, at 17 axis units per
// screen height of finger movement.
class LookPadTest : public ::testing::Test {
protected:
    LookPadTest() {
        router.setScreen(UiScreen::kWidth, UiScreen::kHeight);
        area = ui.place("LookArea", 640, 0, 1280, 1080);
        pad = area->addComponent<LookPad>();
        pad->axisX = "Mouse X";
        pad->axisY = "Mouse Y";
        pad->axisPerScreenHeight = 17;
        g.frame();
    }
    Vec2 look() const { return {Controls::axis("Mouse X"), Controls::axis("Mouse Y")}; }

    TestGame g;
    UiScreen ui{g};
    PointerRouter& router = g.engine().system<PointerRouter>();
    SceneObject* area = nullptr;
    LookPad* pad = nullptr;
};

TEST_F(LookPadTest, AFramesFingerMovementIsThatFramesLookAndNothingOnTheFramesAfter) {
    router.fingerDown(2, 1000, 500);
    g.frame();
    EXPECT_EQ(look(), (Vec2{0, 0})) << "a finger that lands does not look";

    // A tenth of the screen's height to the right and a twentieth up, in two steps.
    router.fingerMove(2, 1060, 480);
    // Both moves fall in one frame and add up to 108 right and 54 up. Over a height of 1080 that
    // is 0.1 and 0.05, and times 17 it gives 1.7 and 0.85.
    router.fingerMove(2, 1108, 446);
    g.frame();
    EXPECT_NEAR(look().x, 1.7f, 1e-4f);
    EXPECT_NEAR(look().y, 0.85f, 1e-4f);

    g.frame();
    EXPECT_EQ(look(), (Vec2{0, 0})) << "the finger rests";

    router.fingerMove(2, 1000, 500);
    g.frame();
    EXPECT_NEAR(look().x, -1.7f, 1e-4f);
    EXPECT_NEAR(look().y, -0.85f, 1e-4f);

    router.fingerMove(2, 1054, 500);
    // The lift comes before the frame that reads the movement, so 54 / 1080 * 17 = 0.85 must
    // survive the finger's release.
    router.fingerUp(2, 1054, 500);
    g.frame();
    EXPECT_NEAR(look().x, 0.85f, 1e-4f) << "the movement before the finger lifts still counts";
    g.frame();
    EXPECT_EQ(look(), (Vec2{0, 0}));
    g.runFrames(3);
    EXPECT_EQ(look(), (Vec2{0, 0}));
}

TEST_F(LookPadTest, TheSameDragLooksAsFarOnAScreenOfAnotherSize) {
    router.setScreen(1024, 768);
    router.fingerDown(2, 700, 400);
    router.fingerMove(2, 700 + 76.8f, 400);  // a tenth of the height
    g.frame();
    // 76.8 of 768 pixels is again a tenth of the height, so the result matches the 108 pixels on
    // the larger screen.
    EXPECT_NEAR(look().x, 1.7f, 1e-4f);
    router.fingerUp(2, 776.8f, 400);
}

TEST_F(LookPadTest, LeavesTheAxesToOtherSourcesWhileNoFingerMovesOnIt) {
    // Another source feeds the axis here. A pad that wrote zero while idle would wipe out its 0.5.
    g.axis("Mouse X", 0.5f);
    g.runFrames(3);
    EXPECT_EQ(look().x, 0.5f);
    router.fingerDown(2, 1000, 500);
    g.runFrames(3);
    EXPECT_EQ(look().x, 0.5f) << "a finger resting on the area";
}

TEST_F(LookPadTest, StopsLookingWhenHiddenUnderAMovingFinger) {
    router.fingerDown(2, 1000, 500);
    router.fingerMove(2, 1100, 500);
    area->setActive(false);
    g.frame();
    g.frame();
    EXPECT_EQ(look().x, 0);
    // The finger is still down in the router, and its further movement must not reach the hidden
    // pad.
    router.fingerMove(2, 1200, 500);
    g.frame();
    EXPECT_EQ(look().x, 0);
    router.fingerUp(2, 1200, 500);
}

// The left thumb walks while the right one looks round.
TEST_F(LookPadTest, AFingerOnTheStickAndAnotherOnTheLookAreaBothWork) {
    auto* stick = ui.place("MoveStick", 100, 600, 300, 300)->addComponent<ControlStick>();
    stick->horizontal = "Horizontal";
    stick->vertical = "Vertical";
    g.frame();

    router.fingerDown(1, 250, 750);
    router.fingerDown(2, 1000, 500);
    // The stick reads the finger's offset from its centre, so 50, 100 and 150 pixels give 1/3, 2/3
    // and 1. The pad reads the movement since the last frame, so an equal 108 pixels gives 1.7 at
    // every step.
    for (int step = 1; step <= 3; ++step) {
        router.fingerMove(1, 250, 750 - 50.0f * step);
        router.fingerMove(2, 1000 + 108.0f * step, 500);
        g.frame();
        SCOPED_TRACE(step);
        EXPECT_NEAR(Controls::axisRaw("Vertical"), step / 3.0f, 1e-4f);
        EXPECT_NEAR(look().x, 1.7f, 1e-4f);
    }
    router.fingerUp(2, 1324, 500);
    // Finger 1 has not moved since the last step but still rests at the rim, so the stick must
    // stay at 1 after the other finger lifts.
    g.runFrames(2);
    EXPECT_EQ(look().x, 0);
    EXPECT_EQ(Controls::axisRaw("Vertical"), 1) << "the stick keeps its finger";
    router.fingerUp(1, 250, 600);
    g.frame();
    EXPECT_EQ(Controls::axisRaw("Vertical"), 0);
}

}  // namespace
