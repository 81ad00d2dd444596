/*
 * Checks how gamepad events turn into game controls, look movement and menu focus. Each step puts
 * button or axis events into a WindowInput, passes it to PadControls::apply and runs a game frame,
 * after which the result is read through the static Controls calls. The playing flag given to
 * apply chooses between gameplay and menus. Look movement is instead asked from the pad itself,
 * for a given span of time.
 */
#include "app/padcontrols.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/padmap.h"
#include "engine/controls/controls.h"
#include "engine/ui/button.h"
#include "engine/ui/pointerrouter.h"
#include "support/uiscreen.h"

using namespace engine;
using render::WindowInput;
using testing_support::TestGame;
using testing_support::UiScreen;

namespace {

class PadTest : public ::testing::Test {
protected:
    // Gives the pointer router the same screen size that the UiScreen widgets are laid out for.
    PadTest() { g.engine().system<PointerRouter>().setScreen(UiScreen::kWidth, UiScreen::kHeight); }
    // Sends one change and runs one frame, so the caller can check the controls straight away.
    void button(const char* name, bool down, bool playing = true) {
        WindowInput in;
        in.padButtons.push_back({name, down});
        pad.apply(in, playing);
        g.frame();
    }
    void axis(const char* name, float v, bool playing = true) {
        WindowInput in;
        in.padAxes.push_back({name, v});
        pad.apply(in, playing);
        g.frame();
    }

    // Must be declared before pad: members are built in this order, and pad is constructed from
    // the controls and focus navigator of this game.
    TestGame g;
    app::PadControls pad{g.engine().controls(), g.engine().system<FocusNavigator>()};
};

TEST_F(PadTest, ButtonsHoldTheirControlsWhilePlaying) {
    const struct {
        const char* pad;
        const char* control;
    } cases[] = {
        {"a", "Jump"},
        {"b", "Crouch"},
        {"x", "Reload"},
        {"y", "Inventory"},
        {"leftshoulder", "ThrowGrenade"},
        {"rightshoulder", "Melee"},
        {"start", "Escape"},
    };
    for (const auto& c : cases) {
        button(c.pad, true);
        EXPECT_TRUE(Controls::button(c.control)) << c.pad;
        // A frame without any pad event: the button has to stay held until its release arrives.
        g.frame();
        EXPECT_TRUE(Controls::button(c.control)) << c.pad << " held";
        button(c.pad, false);
        EXPECT_FALSE(Controls::button(c.control)) << c.pad << " let go";
    }
}

// 0.4 is below the threshold and 0.8 above it; falling back to 0.2 must let go without a button
// event.
TEST_F(PadTest, TriggersAimAndFirePastHalfway) {
    const struct {
        const char* trigger;
        const char* control;
    } cases[] = {{"righttrigger", "Fire1"}, {"lefttrigger", "Aim"}};
    for (const auto& c : cases) {
        axis(c.trigger, 0.4f);
        EXPECT_FALSE(Controls::button(c.control)) << c.trigger;
        axis(c.trigger, 0.8f);
        EXPECT_TRUE(Controls::button(c.control)) << c.trigger;
        axis(c.trigger, 0.2f);
        EXPECT_FALSE(Controls::button(c.control)) << c.trigger;
    }
}

// The travel past the dead zone is rescaled to start from 0. With 0.15 as its edge, 0.575 gives
// (0.575 - 0.15) / 0.85 = 0.5.
TEST_F(PadTest, TheLeftStickMovesPastItsDeadZoneAndUpTheStickIsForward) {
    const struct {
        const char* axis;
        float value;
        const char* control;
        float expected;
    } cases[] = {
        {"lefty", -1, "Vertical", 1},     {"lefty", 1, "Vertical", -1},          {"leftx", 1, "Horizontal", 1},
        {"leftx", 0.1f, "Horizontal", 0}, {"leftx", 0.575f, "Horizontal", 0.5f}, {"leftx", -0.15f, "Horizontal", 0},
    };
    for (const auto& c : cases) {
        axis(c.axis, c.value);
        EXPECT_NEAR(Controls::axisRaw(c.control), c.expected, 1e-4f) << c.axis << " " << c.value;
    }
}

TEST_F(PadTest, TheRightStickLooksOnACurveThatIsFinerNearTheMiddle) {
    // 12 look units a second at full push; half the travel past the dead zone gives a quarter.
    const struct {
        const char* axis;
        float value;
        float x, y;  // over half a second
    } cases[] = {
        {"rightx", 1, 6, 0},  {"rightx", 0.575f, 1.5f, 0}, {"rightx", 0.1f, 0, 0},
        {"righty", -1, 0, 6}, {"righty", 1, 0, -6},
    };
    for (const auto& c : cases) {
        // Clears the previous row's push; otherwise rightx would still be deflected when the
        // righty rows expect x to be 0.
        pad.releaseAll();
        axis(c.axis, c.value);
        EXPECT_NEAR(pad.lookX(0.5f), c.x, 1e-4f) << c.axis << " " << c.value;
        EXPECT_NEAR(pad.lookY(0.5f), c.y, 1e-4f) << c.axis << " " << c.value;
    }
    // A NaN must come out as 0, as it would otherwise spread into the view angles.
    EXPECT_EQ(app::padmap::lookCurve(std::numeric_limits<float>::quiet_NaN()), 0);
}

// No release events come for a removed pad, so the removal alone must clear a button, a trigger
// and a stick.
TEST_F(PadTest, APulledOutControllerLetsGoOfEverything) {
    button("a", true);
    axis("righttrigger", 1);
    axis("lefty", -1);
    WindowInput out;
    out.padsRemoved.push_back(0);
    pad.apply(out, true);
    g.frame();
    EXPECT_FALSE(Controls::button("Jump"));
    EXPECT_FALSE(Controls::button("Fire1"));
    EXPECT_EQ(Controls::axisRaw("Vertical"), 0);
}

// With playing false, the same inputs drive the focus instead of the game controls.
TEST_F(PadTest, InTheMenusTheDpadMovesTheFocusAPressesAndBIsBack) {
    UiScreen ui{g};
    std::string clicked;
    for (const char* name : {"Left", "Right"}) {
        const std::string n = name;
        ui.widget<Button>(name, n == "Left" ? 200.0f : 1200.0f, 400, 400, 150)->addListener([&clicked, n] {
            clicked += n + " ";
        });
    }
    g.frame();
    button("dpright", true, false);  // the first step focuses the first button
    // The release makes the next dpright a new press, which moves the focus from Left to Right.
    button("dpright", false, false);
    button("dpright", true, false);
    button("a", true, false);
    EXPECT_EQ(clicked, "Right ");
    EXPECT_FALSE(Controls::button("Jump")) << "A is no jump in the menus";
    axis("leftx", -0.9f, false);  // the stick steps the focus once per push
    axis("leftx", -1.0f, false);
    button("a", true, false);
    EXPECT_EQ(clicked, "Right Left ");
    WindowInput back;
    back.padButtons.push_back({"b", true});
    pad.apply(back, false);
    g.frame();
    EXPECT_TRUE(Controls::escapeDown());
    g.frame();
    // B was not released, yet Escape is already up: in the menus it lasts one frame.
    EXPECT_FALSE(Controls::escapeHeld());
}

}  // namespace
