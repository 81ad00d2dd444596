/*
 * Moves a focus between widgets by direction and presses the focused one, as a keyboard or gamepad
 * would. The fixture lays out a small page, and the tests call move and press on the navigator,
 * then read the focused widget's name and the list of clicks. A press travels through the pointer
 * router under a finger number of its own, so what covers a widget for a finger covers it for the
 * focus as well.
 */
#include "engine/ui/focusnavigator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/slider.h"
#include "support/uiscreen.h"

using namespace engine;
using testing_support::TestGame;
using testing_support::UiScreen;

namespace {

// A page of buttons in a grid, with a plain picture and a slider among them:
//   Play     Shop
//   Slider   Settings      (Picture: between the rows, takes no presses)
class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        router.setScreen(UiScreen::kWidth, UiScreen::kHeight);
        for (const auto& b : {Place{"Play", 200, 200}, Place{"Shop", 1200, 200}, Place{"Settings", 1200, 700}}) {
            Button* button = ui.widget<Button>(b.name, b.x, b.y, 400, 150);
            const std::string name = b.name;
            // The name is captured by value because the listener outlives this loop. The space
            // after it keeps successive clicks apart, as in "Play Shop ".
            button->addListener([this, name] { clicked += name + " "; });
        }
        ui.widget<Slider>("Slider", 200, 700, 400, 60);
        ui.widget<Image>("Picture", 700, 450, 300, 100);
        g.frame();
    }
    struct Place {
        const char* name;
        float x, y;
    };
    std::string focusedName() const { return nav.focused() ? nav.focused()->name : "nothing"; }

    TestGame g;
    UiScreen ui{g};
    PointerRouter& router = g.engine().system<PointerRouter>();
    FocusNavigator& nav = g.engine().system<FocusNavigator>();
    std::string clicked;
};

TEST_F(FocusTest, TheFocusStepsToTheNearestWidgetEachWayAndStaysAtTheEdge) {
    EXPECT_EQ(nav.candidates().size(), 4u) << "the picture takes no focus";
    // With nothing focused the direction does not count: a step to the right lands on Play and not
    // on Shop.
    nav.move(FocusMove::Right);
    EXPECT_EQ(focusedName(), "Play") << "the first step focuses the first widget";
    // The steps run as one walk, each starting where the last ended. Widgets need not line up
    // exactly: Settings has its centre at y 775 and Slider at 730, yet Left goes from one to the
    // other.
    const struct {
        FocusMove move;
        const char* to;
    } steps[] = {
        {FocusMove::Left, "Play"},  {FocusMove::Up, "Play"},       {FocusMove::Right, "Shop"},
        {FocusMove::Right, "Shop"}, {FocusMove::Down, "Settings"}, {FocusMove::Left, "Slider"},
        {FocusMove::Up, "Play"},    {FocusMove::Down, "Slider"},
    };
    for (const auto& s : steps) {
        nav.move(s.move);
        EXPECT_EQ(focusedName(), s.to);
    }
    EXPECT_TRUE(g.scene().find("Slider")->getComponent<Slider>()->hovered) << "the focus looks hovered";
    EXPECT_FALSE(g.scene().find("Play")->getComponent<Button>()->hovered);
}

TEST_F(FocusTest, APressClicksTheFocusedButtonThroughTheRouter) {
    EXPECT_FALSE(nav.press()) << "nothing focused yet";
    nav.move(FocusMove::Right);
    // The first step focuses Play and the second reaches Shop, hence the single "Shop " below. The
    // press must also lift its own finger again, or the router would go on holding the button.
    nav.move(FocusMove::Right);
    EXPECT_TRUE(nav.press());
    EXPECT_EQ(clicked, "Shop ");
    EXPECT_FALSE(router.fingerIsDown(FocusNavigator::kFinger));
}

TEST_F(FocusTest, WidgetsUnderAnOverlayTakeNoFocusAndAHiddenFocusStartsAfresh) {
    nav.move(FocusMove::Right);
    nav.move(FocusMove::Right);
    ASSERT_EQ(focusedName(), "Shop");
    // A pop-up over the right half with one button of its own.
    SceneObject* popup = ui.place("Popup", 960, 0, 960, 1080);
    popup->addComponent<ModalOverlay>();
    ui.widget<Button>("Ok", 300, 800, 300, 120, popup)->addListener([this] { clicked += "Ok "; });
    g.frame();
    std::vector<std::string> names;
    for (const UiNode& n : nav.candidates()) names.push_back(n.object->name);
    // The pop-up covers x from 960 on, so Shop and Settings, which start at 1200, drop out, while
    // Play and Slider end at 600 and stay. Ok belongs to the pop-up and is listed after them.
    EXPECT_EQ(names, (std::vector<std::string>{"Play", "Slider", "Ok"}));
    EXPECT_FALSE(nav.press()) << "the focused button is covered";
    nav.move(FocusMove::Down);
    EXPECT_EQ(focusedName(), "Play") << "a covered focus starts again from the first widget";
    // Slider lies straight below Play, so the step to the right finds Ok, far lower down but the
    // one candidate on that side.
    nav.move(FocusMove::Right);
    EXPECT_EQ(focusedName(), "Ok");
    nav.press();
    EXPECT_EQ(clicked, "Ok ");
}

}  // namespace
