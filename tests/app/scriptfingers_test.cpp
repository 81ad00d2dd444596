/*
 * Drives widgets through scripted taps, clicks and drags and checks what they did. Script text is
 * parsed into commands, a player hands over the screen presses that have come due, and
 * ScriptFingers turns them into presses on the widgets. Each frame keeps one order: step the
 * fingers already down, apply new commands, then run the game frame. Positions in a script are
 * fractions of the screen, while widgets are placed in pixels.
 */
#include "app/scriptfingers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/slider.h"
#include "support/uiscreen.h"

using namespace engine;
using testing_support::TestGame;
using testing_support::UiScreen;

namespace app {
namespace {

class ScriptFingersTest : public ::testing::Test {
protected:
    ScriptFingersTest() { g.engine().system<PointerRouter>().setScreen(UiScreen::kWidth, UiScreen::kHeight); }
    // Runs the script's screen presses frame by frame, as the runner does, for `frames` frames.
    std::string play(const std::string& text, int frames) {
        // Returns the first refusal, or an empty string; after a refusal no later command is
        // applied. Script time starts at 0 on each call although the fingers are shared by all
        // calls of a test, so give enough frames for every finger to lift.
        InputScript script = parseInputScript(text);
        EXPECT_TRUE(script.ok());
        InputScriptPlayer player(script.commands);
        std::string refused;
        for (int f = 0; f < frames; ++f) {
            const double t = f * g.frameTime();
            fingers.step(t);
            player.advance(t, g.engine().controls(), {}, {}, {}, [&](const ScriptCommand& c) {
                if (refused.empty()) refused = fingers.apply(c, t);
            });
            g.frame();
        }
        return refused;
    }

    TestGame g;
    UiScreen ui{g};
    ScriptFingers fingers{g.engine()};
};

TEST_F(ScriptFingersTest, ATapIsDownForOneFrameAndClicksWhatIsUnderIt) {
    auto* play = ui.widget<Button>("Play", 960 - 100, 540 - 50, 200, 100);
    InputScript script = parseInputScript("0 tap 0.5 0.5\n");
    InputScriptPlayer player(script.commands);
    // The press lands inside apply, before any frame runs. Lifting is left to step at a later
    // time, which is why the frame below brings no click yet.
    player.advance(0, g.engine().controls(), {}, {}, {}, [&](const ScriptCommand& c) { fingers.apply(c, 0); });
    EXPECT_TRUE(play->pressed);
    g.frame();
    EXPECT_EQ(play->clickCount(), 0) << "not before the finger lifts";
    fingers.step(g.frameTime());
    EXPECT_EQ(play->clickCount(), 1);
    EXPECT_FALSE(play->pressed);
}

TEST_F(ScriptFingersTest, PressesByNameOrPositionStopAtAnOverlayThatCoversTheButton) {
    auto* buy = ui.widget<Button>("Buy", 100, 100, 200, 100);
    auto* ok = ui.widget<Button>("Ok", 1500, 900, 200, 100);
    EXPECT_EQ(play("0 click Buy\n", 3), "");
    EXPECT_EQ(buy->clickCount(), 1);

    ui.place("Popup", 0, 0, 1200, 700)->addComponent<ModalOverlay>();
    // The tap falls at 0.104 * 1920 = 200 and 0.139 * 1080 = 150, the middle of Buy and under the
    // popup. It is due at 0.1 s, about frame 6, so 12 frames leave room for its lift. Ok at x 1500
    // lies outside the popup and still clicks.
    EXPECT_EQ(play("0 click Buy\n0.1 tap 0.104 0.139\n", 12), "") << "a covered button is still shown";
    EXPECT_EQ(buy->clickCount(), 1);
    EXPECT_EQ(play("0 click Ok\n", 3), "");
    EXPECT_EQ(ok->clickCount(), 1);
}

TEST_F(ScriptFingersTest, AClickWithNoOrTwoShownWidgetsOfItsNameSaysSoWithItsLine) {
    ui.widget<Button>("Level", 100, 100, 200, 100);
    ui.widget<Button>("Level", 400, 100, 200, 100);
    ui.widget<Button>("Gone", 700, 100, 200, 100)->object().setActive(false);
    EXPECT_EQ(play("0 quit\n\n0 click Level\n", 2),
              "input script line 3: click Level: 2 shown widgets share that name");
    // Due at 0.5 s, which is frame 30; 40 frames are enough to reach it.
    EXPECT_EQ(play("0.5 click Gone\n", 40), "input script line 1: click Gone: no shown widget has that name");
    EXPECT_EQ(play("0 click Nowhere\n", 2), "input script line 1: click Nowhere: no shown widget has that name");
}

TEST_F(ScriptFingersTest, ADragMovesItsFingerAStepEveryFrameToItsEnd) {
    // 0.1 .. 0.9 of the screen's width.
    auto* s = ui.widget<Slider>("Sensitivity", 192, 500, 1536, 80);
    s->setRange(0, 100);
    // The finger goes from x 192 to 1728 in 0.5 s, or 30 frames. At frame 15 it is at 960, and
    // (960 - 192) / 1536 of the range 0 to 100 is 50. The extra frame 31 gives step a chance to
    // lift it.
    InputScript script = parseInputScript("0 drag 0.1 0.5 0.9 0.5 0.5\n");
    InputScriptPlayer player(script.commands);
    std::vector<float> values;
    for (int f = 0; f <= 31; ++f) {
        const double t = f * g.frameTime();
        fingers.step(t);
        player.advance(t, g.engine().controls(), {}, {}, {}, [&](const ScriptCommand& c) { fingers.apply(c, t); });
        g.frame();
        values.push_back(s->value());
    }
    EXPECT_FLOAT_EQ(values[0], 0);
    EXPECT_NEAR(values[15], 50, 0.01) << "half way at a quarter of a second";
    EXPECT_FLOAT_EQ(values[30], 100);
    EXPECT_FALSE(s->pressed) << "lifted at its end";
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

}  // namespace
}  // namespace app
