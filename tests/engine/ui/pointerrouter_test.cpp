/*
 * Sends fingers, typed text and mouse positions into the router and checks which widget reacts. A
 * finger that lands on a widget stays with it until it lifts, wherever it moves meanwhile; one
 * that lands on no widget becomes a touch of the controls instead. Most results are read straight
 * after the router call, with no frame run between, while touches need beginFrame on the controls
 * first. The router also keeps the text focus, which a tap sets and Enter or a press elsewhere
 * ends.
 */
#include "engine/ui/pointerrouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/controlstate.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/inputfield.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/scrollrect.h"
#include "engine/ui/slider.h"
#include "support/uiscreen.h"

using namespace engine;
using testing_support::TestGame;
using testing_support::UiScreen;

namespace {

class PointerRouterTest : public ::testing::Test {
protected:
    PointerRouterTest() { router.setScreen(UiScreen::kWidth, UiScreen::kHeight); }
    // Uses finger 0, so a tap can be made while a test holds another finger down.
    void tap(float x, float y) {
        router.fingerDown(0, x, y);
        router.fingerUp(0, x, y);
    }

    TestGame g;
    UiScreen ui{g};
    PointerRouter& router = g.engine().system<PointerRouter>();
};

TEST_F(PointerRouterTest, AButtonIsClickedOnlyWhenTheFingerLiftsOverIt) {
    auto* a = ui.widget<Button>("A", 100, 100, 200, 100);
    auto* b = ui.widget<Button>("B", 400, 100, 200, 100);
    struct Point {
        float x, y;
    };
    const Point onA{200, 150}, onB{500, 150}, away{1000, 700};
    struct Case {
        const char* what;
        std::vector<Point> path;  // down at the first, moves through the rest, up at the last
        int clicksA, clicksB;
    } cases[] = {
        {"tap", {onA}, 1, 0},
        {"slid off onto another button", {onA, onB}, 0, 0},
        {"slid off and back", {onA, away, onA}, 1, 0},
        {"landed beside, lifted over", {away, onA}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buttons keep counting from case to case, so each case compares against the count it
        // started with.
        const int beforeA = a->clickCount(), beforeB = b->clickCount();
        router.fingerDown(0, c.path.front().x, c.path.front().y);
        // The path's first point is sent again as a move, so even the plain tap includes a move
        // that goes nowhere.
        for (const Point& p : c.path) router.fingerMove(0, p.x, p.y);
        router.fingerUp(0, c.path.back().x, c.path.back().y);
        EXPECT_EQ(a->clickCount() - beforeA, c.clicksA);
        EXPECT_EQ(b->clickCount() - beforeB, c.clicksB);
        EXPECT_FALSE(a->pressed);
    }
}

TEST_F(PointerRouterTest, ASliderFollowsTheFingerAlongItsTrack) {
    auto* s = ui.widget<Slider>("Volume", 100, 100, 1000, 50);
    s->setRange(0, 10);
    router.fingerDown(0, 100, 125);
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_TRUE(s->pressed);
    router.fingerMove(0, 600, 125);
    // The track runs from x 100 to 1100, so 600 is half way and gives 5 in a range of 0 to 10.
    EXPECT_FLOAT_EQ(s->value(), 5);
    // Off the track (and off the slider altogether) it stops at the end.
    router.fingerMove(0, 1800, 900);
    EXPECT_FLOAT_EQ(s->value(), 10);
    router.fingerMove(0, 0, 125);
    EXPECT_FLOAT_EQ(s->value(), 0);
    // Lifting does not set the value: x 350 would mean 2.5, but the slider keeps the 0 from the
    // last move.
    router.fingerUp(0, 350, 125);
    EXPECT_FALSE(s->pressed);
    router.fingerMove(0, 1100, 125);
    EXPECT_FLOAT_EQ(s->value(), 0) << "a lifted finger drags nothing";
}

TEST_F(PointerRouterTest, TwoFingersPressTwoWidgetsAtOnce) {
    auto* pad = ui.widget<PointerEvents>("Stick", 0, 500, 600, 580);
    auto* fire = ui.widget<Button>("Fire", 1600, 700, 200, 200);
    std::vector<std::string> heard;
    pad->addDownListener([&] { heard.push_back("down"); });
    pad->addUpListener([&] { heard.push_back("up"); });
    // The first argument is the finger's screen position and the second its change since the last
    // one: from (300, 800) to (340, 770) is 40,-30. Landing is reported as a down and not as a
    // move.
    pad->addMoveListener([&](Vec2 at, Vec2 by) {
        heard.push_back("move " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " by " +
                        std::to_string(int(by.x)) + "," + std::to_string(int(by.y)));
    });

    EXPECT_TRUE(router.fingerDown(1, 300, 800));
    router.fingerMove(1, 340, 770);
    tap(1700, 800);
    EXPECT_EQ(fire->clickCount(), 1);
    EXPECT_TRUE(pad->pressed()) << "the other finger still holds the stick";
    EXPECT_EQ(pad->position(), (Vec2{340, 770}));
    router.fingerUp(1, 340, 770);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "move 340,770 by 40,-30", "up"}));
    EXPECT_FALSE(pad->pressed());
}

TEST_F(PointerRouterTest, AFingerOnNoWidgetIsATouchOfTheControlsAndOneOnAWidgetIsNot) {
    ui.widget<Button>("Fire", 1600, 700, 200, 200);
    ControlState& controls = g.engine().controls();
    // The return value tells whether the UI took the finger: false here on empty screen, true for
    // the finger on the button.
    EXPECT_FALSE(router.fingerDown(2, 800, 400));
    EXPECT_TRUE(router.fingerDown(3, 1700, 800));
    controls.beginFrame(0.016f);
    ASSERT_EQ(controls.touchCount(), 1);
    EXPECT_EQ(controls.touch(0).id, 2);
    router.fingerMove(2, 850, 420);
    router.fingerMove(3, 1000, 400);  // a finger held by a widget turns nothing
    controls.beginFrame(0.016f);
    ASSERT_EQ(controls.touchCount(), 1);
    // Deltas are in pixels and keep the screen's direction: 850 - 800 = 50 and 420 - 400 = 20,
    // positive downwards.
    EXPECT_FLOAT_EQ(controls.touch(0).deltaX, 50);
    EXPECT_FLOAT_EQ(controls.touch(0).deltaY, 20);
    router.fingerUp(2, 850, 420);
    router.fingerUp(3, 1000, 400);
    controls.beginFrame(0.016f);
    // Two frames begin before the count is read, so a lifted touch may still be listed in the
    // first of them.
    controls.beginFrame(0.016f);
    EXPECT_EQ(controls.touchCount(), 0);
}

TEST_F(PointerRouterTest, AnOverlayTakesThePressMeantForWhatItCovers) {
    auto* covered = ui.widget<Button>("Covered", 100, 100, 200, 100);
    // The overlay has no widget of its own, yet it must swallow the press: the button under it is
    // not clicked and no touch reaches the controls.
    ui.place("Pause", 0, 0, 1920, 1080)->addComponent<ModalOverlay>();
    EXPECT_TRUE(router.fingerDown(0, 200, 150)) << "the press lands on the UI, not on the view";
    router.fingerUp(0, 200, 150);
    g.engine().controls().beginFrame(0.016f);
    EXPECT_EQ(covered->clickCount(), 0);
    EXPECT_EQ(g.engine().controls().touchCount(), 0);
}

TEST_F(PointerRouterTest, ADropDownOpensOnAPressAndAnOptionPressChoosesIt) {
    auto* language = ui.widget<Dropdown>("Language", 100, 100, 300, 60);
    for (const char* o : {"English", "Deutsch", "Русский"}) language->addOption(o);
    auto* under = ui.widget<Button>("Under", 100, 160, 300, 200);
    std::vector<int> chosen;
    language->addListener([&](int v) { chosen.push_back(v); });

    tap(250, 130);
    EXPECT_TRUE(language->expanded());
    // The list opens below the drop-down, which ends at y 160, in rows of 60. So y 250 falls in
    // the row from 220 to 280, which is option 1, while the button beneath spans the same spot.
    tap(250, 250);  // the second row, over the button beneath
    EXPECT_FALSE(language->expanded());
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(under->clickCount(), 0);

    tap(250, 130);
    tap(1000, 800);  // elsewhere: closes the list, chooses nothing
    EXPECT_FALSE(language->expanded());
    tap(250, 130);
    tap(250, 130);  // the drop-down again: closes it
    EXPECT_FALSE(language->expanded());
    // The very point that chose an option before now reaches the button, which shows that the
    // closed list leaves nothing behind to catch presses.
    tap(250, 250);
    EXPECT_EQ(under->clickCount(), 1) << "once closed, the button under it is pressed again";
    EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST_F(PointerRouterTest, AFocusedTextInputTakesTypingWithinItsLimit) {
    auto* name = ui.widget<InputField>("Name", 100, 100, 600, 80);
    name->setCharacterLimit(8);
    std::vector<std::string> ended;
    name->addEndEditListener([&](const std::string& t) { ended.push_back(t); });

    router.typeText("lost");
    EXPECT_EQ(name->text(), "") << "nothing has the focus yet";
    tap(400, 140);
    EXPECT_EQ(router.focused(), name);
    EXPECT_TRUE(name->focused);
    router.typeText("Ада 😀 and more");
    // The limit counts characters and not bytes: three letters, a space, the emoji, a space, "a"
    // and "n" make 8, though they take 14 bytes in UTF-8. What does not fit is dropped.
    EXPECT_EQ(name->text(), "Ада 😀 an");
    // These three take away "n", "a" and the space, leaving the emoji as the last character.
    for (int i = 0; i < 3; ++i) router.backspace();
    EXPECT_EQ(name->text(), "Ада 😀");
    router.backspace();
    EXPECT_EQ(name->text(), "Ада ") << "a four-byte character goes in one";
    router.enter();
    // Enter reports the text once and gives up the focus, so the "x" typed next goes nowhere.
    EXPECT_EQ(ended, std::vector<std::string>{"Ада "});
    EXPECT_EQ(router.focused(), nullptr);
    router.typeText("x");
    EXPECT_EQ(name->text(), "Ада ");

    // A press elsewhere ends the edit too.
    tap(400, 140);
    // A new edit continues from the text already there, so the second report is "Ада !".
    router.typeText("!");
    tap(1500, 900);
    EXPECT_EQ(ended, (std::vector<std::string>{"Ада ", "Ада !"}));
    EXPECT_FALSE(name->focused);
}

TEST_F(PointerRouterTest, ADragAcrossAButtonInAStripScrollsTheStripInsteadOfClicking) {
    SceneObject* strip = ui.place("Strip", 100, 100, 600, 200);
    auto* scroll = strip->addComponent<ScrollRect>();
    SceneObject* content = ui.place("Content", 0, 0, 1200, 200, strip);
    scroll->content = content->getComponent<RectTransform>();
    scroll->vertical = false;
    auto* level = ui.widget<Button>("Level", 0, 0, 200, 200, content);

    router.fingerDown(0, 200, 200);
    // Five pixels of movement are still taken as a tap, so the click counts and the strip does not
    // take the finger over.
    router.fingerMove(0, 195, 200);  // a finger that trembles still taps
    router.fingerUp(0, 195, 200);
    EXPECT_EQ(level->clickCount(), 1);

    router.fingerDown(0, 200, 200);
    router.fingerMove(0, 150, 210);
    router.fingerMove(0, 100, 220);
    // The content has moved 100 to the left and the button with it, from 100..300 to 0..200, so
    // the finger at x 100 has not slid off it. The click is held back because this was a drag.
    router.fingerUp(0, 100, 220);
    EXPECT_EQ(level->clickCount(), 1);
    // The whole way from the landing point counts, 100 - 200 = -100, with nothing taken off for
    // the distance that starts a drag. The 20 pixels down are ignored because vertical is off.
    EXPECT_EQ(scroll->contentPosition(), (Vec2{-100, 0})) << "canvas units of the finger's way, across only";
    EXPECT_FALSE(level->pressed);
}

TEST_F(PointerRouterTest, TheMouseMarksTheWidgetUnderItHovered) {
    auto* a = ui.widget<Button>("A", 100, 100, 200, 100);
    auto* b = ui.widget<Button>("B", 400, 100, 200, 100);
    router.hover(200, 150);
    EXPECT_TRUE(a->hovered);
    // Hovering over B has to clear the mark on A, as no separate call reports the mouse leaving a
    // widget.
    router.hover(500, 150);
    EXPECT_FALSE(a->hovered);
    EXPECT_TRUE(b->hovered);
    router.hoverNone();
    EXPECT_FALSE(b->hovered);
}

}  // namespace
