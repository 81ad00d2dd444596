/*
 * Feeds made-up SDL finger events through the window's own translation into TouchFingers and the
 * pointer router, then checks the controls and the player's view. A sent event reaches the fingers
 * at once, but the tests run a frame before they read what it did to the controls. Several fingers
 * can be down together, told apart by their SDL ids, and each keeps working the widget it first
 * touched.
 */
#include "app/touchfingers.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/controls/controls.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/hittest.h"
#include "game/player/playerrotate.h"
#include "scenes/playerrig.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr render::EventScale kScale{1, 1, kWidth, kHeight};

// The player's HUD on a 1280 x 720 touch screen, fed by SDL's finger events as the window
// feeds it.
class WindowFingers : public ::testing::Test {
protected:
    WindowFingers() {
        body = playerrig::placePlayerRig({0, 0, 0});
        router.setScreen(kWidth, kHeight);
        g.frame();
        yaw = body->getComponent<PlayerRotate>();
    }
    // Lays the UI out anew on each call and gives the visible part of the named widget. EXPECT is
    // used because ASSERT cannot leave a function that returns a value; with no match an empty
    // rectangle comes back instead of front() being called on an empty list.
    PixelRect rectOf(const char* name) {
        const UiLayout layout = layoutUi(g.scene(), kWidth, kHeight);
        const auto shown = shownWidgetsNamed(layout, name);
        EXPECT_EQ(shown.size(), 1u) << name;
        return shown.empty() ? PixelRect{} : shown.front()->visible();
    }
    // One SDL finger event at pixel (x, y), as SDL gives it: a fraction of the screen.
    void send(Uint32 type, SDL_FingerID id, float x, float y) {
        // SDL reports touch positions from 0 to 1, so x 500 is sent as 500 / 1280 = 0.390625, and
        // translateEvent gets kScale to work with the window's size again.
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / kWidth;
        e.tfinger.y = y / kHeight;
        render::WindowInput in;
        render::translateEvent(e, kScale, in);
        fingers.apply(in.fingers);
    }

    TestGame g;
    // The order of these members matters: router refers into g, and fingers is built on router.
    PointerRouter& router = g.engine().system<PointerRouter>();
    app::TouchFingers fingers{router};
    SceneObject* body = nullptr;
    PlayerRotate* yaw = nullptr;
};

TEST_F(WindowFingers, TwoFingersMoveAndLookAtOnce) {
    const PixelRect stick = rectOf("MoveStick");
    const float look0x = 500, lookY = 300;
    // Makes sure the drag begins on the look area; if another widget covered this point, the
    // turning checks below would test the wrong thing.
    ASSERT_EQ(hitTest(g.scene(), kWidth, kHeight, look0x, lookY).object->name, "LookArea");

    // The left thumb pushes the stick to its top; the right thumb drags across the look area.
    send(SDL_FINGERDOWN, 1001, stick.centreX(), stick.y + 1);
    send(SDL_FINGERDOWN, 1002, look0x, lookY);
    g.frame();
    EXPECT_EQ(fingers.down(), 2);
    // Taken after the frame of the touch itself, so each motion of 20 pixels must add a turn of
    // its own.
    float turned = yaw->rotationX;
    for (int i = 1; i <= 10; ++i) {
        send(SDL_FINGERMOTION, 1002, look0x + 20.0f * static_cast<float>(i), lookY);
        g.frame();
        EXPECT_NEAR(Controls::axisRaw("Vertical"), 1, 0.02f) << "the stick stays pushed, frame " << i;
        EXPECT_GT(yaw->rotationX, turned) << "the view turns, frame " << i;
        turned = yaw->rotationX;
    }
    // Lifts at x 700, where the last motion ended, so the lift adds no movement.
    send(SDL_FINGERUP, 1002, look0x + 200, lookY);
    g.frame();
    EXPECT_NEAR(Controls::axisRaw("Vertical"), 1, 0.02f) << "lifting the look finger leaves the stick";
    send(SDL_FINGERUP, 1001, stick.centreX(), stick.y + 1);
    g.frame();
    EXPECT_EQ(Controls::axisRaw("Vertical"), 0);
    EXPECT_EQ(fingers.down(), 0);
}

TEST_F(WindowFingers, AFingerDownOnTheFireButtonAndMovedFiresAndNeverTurnsTheView) {
    const PixelRect fire = rectOf("FireButton");
    send(SDL_FINGERDOWN, 5, fire.centreX(), fire.centreY());
    g.frame();
    EXPECT_TRUE(Controls::button("Fire1"));
    // Across the look area, far to the left.
    for (int i = 1; i <= 10; ++i) {
        // Ends 600 pixels left of the button and 200 above it. The mouse axes are checked on every
        // frame, since a turn one way and back would leave rotationX at 0 in the end.
        send(SDL_FINGERMOTION, 5, fire.centreX() - 60.0f * static_cast<float>(i), fire.centreY() - 20.0f * i);
        g.frame();
        EXPECT_EQ(Controls::axisRaw("Mouse X"), 0) << i;
        EXPECT_EQ(Controls::axisRaw("Mouse Y"), 0) << i;
    }
    EXPECT_EQ(yaw->rotationX, 0);
    EXPECT_TRUE(Controls::button("Fire1")) << "held while the finger is down";
    send(SDL_FINGERUP, 5, fire.centreX() - 600, fire.centreY() - 200);
    g.frame();
    EXPECT_FALSE(Controls::button("Fire1"));
}

TEST_F(WindowFingers, AFingerSdlNeverLiftedIsLiftedWhenItComesDownAgainAndAllLiftWhenTheWindowGoes) {
    const PixelRect fire = rectOf("FireButton");
    const PixelRect jump = rectOf("JumpButton");
    send(SDL_FINGERDOWN, 5, fire.centreX(), fire.centreY());
    // The same id goes down twice with no lift between, so the first press must be let go before
    // the second counts: Fire1 ends, Jump holds, and one finger is down rather than two.
    send(SDL_FINGERDOWN, 5, jump.centreX(), jump.centreY());
    g.runFrames(2);  // a button let go in the frame it went down still shows held in it
    EXPECT_FALSE(Controls::button("Fire1"));
    EXPECT_TRUE(Controls::button("Jump"));
    EXPECT_EQ(fingers.down(), 1);
    // No SDL event is sent for this lift; the frame after it lets the controls show the release.
    fingers.liftAll();
    g.frame();
    EXPECT_FALSE(Controls::button("Jump"));
    EXPECT_EQ(fingers.down(), 0);
}

}  // namespace
