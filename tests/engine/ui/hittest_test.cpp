#include "engine/ui/hittest.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/scrollrect.h"
#include "support/uiscreen.h"

using namespace engine;
using testing_support::TestGame;
using testing_support::UiScreen;

namespace {

std::string nameOf(const UiHit& h) {
    if (h.list) return h.list->object().name + " option " + std::to_string(h.option);
    if (!h.object) return "(nothing)";
    return h.object->name + (h.overlay ? " (overlay)" : "");
}

TEST(UiHitTest, APointReachesOnlyTheTopmostShownWidgetThatTakesPresses) {
    TestGame g;
    // Made first but sorted over the other canvas.
    UiScreen top(g, 1);
    top.widget<Button>("TopCanvasButton", 1300, 100, 300, 100);
    UiScreen ui(g);
    ui.widget<Button>("Play", 100, 100, 400, 100);
    ui.widget<Button>("Hidden", 600, 100, 200, 100)->object().setActive(false);
    ui.widget<Button>("Locked", 900, 100, 200, 100)->interactable = false;
    ui.widget<Button>("BottomCanvasButton", 1300, 100, 300, 100);
    ui.widget<Button>("Off", 1700, 100, 200, 100)->setEnabled(false);
    ui.widget<Image>("Picture", 100, 300, 400, 100);
    ui.widget<Button>("Under", 600, 300, 400, 100);
    ui.widget<Button>("Over", 700, 300, 400, 100);
    ui.widget<PointerEvents>("Stick", 1300, 300, 300, 200);
    ui.widget<Button>("Covered", 150, 550, 200, 100);
    SceneObject* popup = ui.place("Popup", 100, 500, 800, 300);
    popup->addComponent<ModalOverlay>();
    popup->addComponent<Image>();
    ui.widget<Button>("Ok", 50, 200, 200, 80, popup);
    SceneObject* strip = ui.place("Strip", 1300, 800, 300, 200);
    strip->addComponent<ScrollRect>();
    ui.widget<Button>("InStrip", 0, 0, 100, 100, strip);
    ui.widget<Button>("ScrolledAway", 400, 0, 100, 100, strip);

    struct Case {
        float x, y;
        std::string reached;
    } cases[] = {
        {300, 150, "Play"},
        {700, 150, "(nothing)"},   // hidden
        {1000, 150, "(nothing)"},  // not interactable
        {1800, 150, "(nothing)"},  // its button component is disabled
        {1450, 150, "TopCanvasButton"},
        {300, 350, "(nothing)"},  // a plain image takes no press
        {650, 350, "Under"},
        {800, 350, "Over"},  // drawn later, on top
        {1400, 400, "Stick"},
        {250, 600, "Popup (overlay)"},  // the overlay covers the button under it
        {700, 600, "Popup (overlay)"},  // and takes a press where it has no widget
        {250, 740, "Ok"},
        {1350, 850, "InStrip"},
        {1500, 950, "Strip"},
        {1750, 850, "(nothing)"},  // a button outside its strip's rectangle is clipped away
        {50, 50, "(nothing)"},
    };
    const UiLayout layout = layoutUi(g.scene(), UiScreen::kWidth, UiScreen::kHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(nameOf(hitTest(layout, c.x, c.y)), c.reached);
    }
}

TEST(UiHitTest, AnOpenDropDownListsItsOptionsOverEverything) {
    TestGame g;
    UiScreen ui(g);
    auto* language = ui.widget<Dropdown>("Language", 100, 200, 300, 60);
    for (const char* o : {"English", "Deutsch", "Русский"}) language->addOption(o);
    ui.widget<Button>("Below", 100, 260, 300, 200);
    // A later overlay covers where the list opens: the list still lies over it.
    ui.place("Popup", 0, 250, 1920, 400)->addComponent<ModalOverlay>();

    struct Case {
        float x, y;
        std::string closed, open;
    } cases[] = {
        {250, 230, "Language", "Language"},
        {250, 290, "Popup (overlay)", "Language option 0"},  // rows as high as the drop-down, below it
        {250, 350, "Popup (overlay)", "Language option 1"},
        {250, 410, "Popup (overlay)", "Language option 2"},
        {250, 470, "Popup (overlay)", "Popup (overlay)"},
        {450, 290, "Popup (overlay)", "Popup (overlay)"},
    };
    const UiLayout closed = layoutUi(g.scene(), UiScreen::kWidth, UiScreen::kHeight);
    language->setExpanded(true);
    const UiLayout open = layoutUi(g.scene(), UiScreen::kWidth, UiScreen::kHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(nameOf(hitTest(closed, c.x, c.y)), c.closed);
        EXPECT_EQ(nameOf(hitTest(open, c.x, c.y)), c.open);
    }

    // Near the bottom of the screen the list opens above the drop-down instead.
    language->object().getComponent<RectTransform>()->setAnchoredPosition({100, -1000});
    const UiLayout low = layoutUi(g.scene(), UiScreen::kWidth, UiScreen::kHeight);
    EXPECT_EQ(nameOf(hitTest(low, 250, 1000 - 150)), "Language option 0");
    EXPECT_EQ(nameOf(hitTest(low, 250, 1000 - 30)), "Language option 2");
    // A hidden drop-down's list is closed.
    language->object().setActive(false);
    language->object().setActive(true);
    EXPECT_FALSE(language->expanded());
}

}  // namespace
