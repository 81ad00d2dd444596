// Presses on the main menu by position, as a finger presses them, on screens
// of the four aspects: what lies at the middle of a widget is that widget.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/objects/sceneobject.h"
#include "engine/ui/hittest.h"
#include "engine/ui/image.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/text.h"
#include "engine/ui/uilayout.h"
#include "game/core/savedkeys.h"
#include "game/menus/gunsselection.h"
#include "support/contrast.h"
#include "support/menuscene.h"

using namespace engine;
using testing_support::MenuScene;

namespace {

struct Screen {
    int width;
    int height;
};
// 16:9, 19.5:9, 4:3 and 21:9.
constexpr Screen kScreens[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {2560, 1080}};

std::string named(Screen s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// Where `o` is laid out on screen `s`, in pixels; empty when it is not shown.
PixelRect laidOut(MenuScene& m, const SceneObject& o, Screen s) {
    for (const UiNode& n : layoutUi(m.g.scene(), s.width, s.height).nodes)
        if (n.object == &o) return n.rect;
    return {};
}

// A finger down and up at the middle of the object at `path`; false when what
// lies there is not that object.
bool tap(MenuScene& m, const std::string& path, Screen s) {
    SceneObject* o = m.object(path);
    if (!o) return false;
    const PixelRect r = laidOut(m, *o, s);
    if (r.empty() || hitTest(m.g.scene(), s.width, s.height, r.centreX(), r.centreY()).object != o) return false;
    PointerRouter& fingers = PointerRouter::current();
    fingers.setScreen(s.width, s.height);
    fingers.fingerDown(0, r.centreX(), r.centreY());
    fingers.fingerUp(0, r.centreX(), r.centreY());
    m.g.frame();
    return true;
}

bool overlap(const PixelRect& a, const PixelRect& b) { return !a.intersect(b).empty(); }

using testing_support::contrastRatio;

}  // namespace

TEST(MenuTaps, EachOfTheTenGunCellsSelectsItsGun) {
    for (Screen s : kScreens) {
        MenuScene m;
        m.open();
        ASSERT_TRUE(tap(m, "MenuCanvas/MainMenuPanel/GunsShopButton", s)) << named(s);
        auto* shop = m.find<GunsSelection>();
        ASSERT_EQ(shop->count(), 10);
        for (int i = 0; i < shop->count(); ++i) {
            // Every cell, whichever was browsed before it.
            const int n = (i * 3 + 1) % shop->count();
            const SceneObject& cell = shop->weaponButton.at(static_cast<size_t>(n))->object();
            EXPECT_TRUE(tap(m, "MenuCanvas/GunsShop/WeaponList/" + cell.name, s)) << cell.name << " at " << named(s);
            EXPECT_EQ(shop->currentCarIndex, n) << cell.name << " at " << named(s);
        }
    }
}

// The shown switch says the state; a press on it turns the sound the other way.
TEST(MenuTaps, TheSettingsSoundSwitchTurnsOffAndOnAgain) {
    for (Screen s : kScreens) {
        MenuScene m;
        m.open();
        ASSERT_TRUE(tap(m, "MenuCanvas/MainMenuPanel/SettingsButton", s)) << named(s);
        const std::string panel = "MenuCanvas/Settings/Window/";
        EXPECT_TRUE(tap(m, panel + "SoundOnButton", s)) << named(s);
        EXPECT_EQ(SavedKeys::Sound.read(), 1) << named(s);
        EXPECT_FALSE(m.shown(panel + "SoundOnButton"));
        EXPECT_TRUE(tap(m, panel + "SoundOffButton", s)) << named(s);
        EXPECT_EQ(SavedKeys::Sound.read(), 0) << named(s);
    }
}

// The team presentation shows each slot's avatar, name and flag side by side,
// and its start buttons read clearly.
TEST(MenuTaps, TheTeamSlotsShowAvatarNameAndFlagApartAndTheStartButtonsAreLegible) {
    for (Screen s : kScreens) {
        MenuScene m;
        m.open();
        const std::string c = "MenuCanvas/";
        ASSERT_TRUE(tap(m, c + "MainMenuPanel/PlayButton", s)) << named(s);
        ASSERT_TRUE(tap(m, c + "WeaponSelection/NextButton", s)) << named(s);
        ASSERT_TRUE(tap(m, c + "ModeSelection/TeamDeathmatchEntry", s)) << named(s);
        for (const char* start : {"BtnStart", "BtnStart_GrenadeMode"}) {
            // Shown in turn: the grenade start waits for the unlock.
            Transform* t = m.object(c + "TDM_Panel")->transform().find(start);
            ASSERT_NE(t, nullptr) << start;
            SceneObject* b = &t->object();
            const Colour label = b->getComponentInChildren<Text>(true)->colour;
            EXPECT_GE(contrastRatio(label, b->getComponent<Image>()->colour), 3.0) << start;
        }
        ASSERT_TRUE(tap(m, c + "TDM_Panel/BtnStart", s)) << named(s);
        m.g.runFor(5.5);
        for (const char* slot : {"TeamA/SlotA0", "TeamA/SlotA4", "TeamB/SlotB0", "TeamB/SlotB3"}) {
            const std::string path = c + "TDM_Panel/" + slot;
            ASSERT_TRUE(m.shown(path)) << slot;
            const PixelRect avatar = laidOut(m, *m.object(path + "/Avatar"), s);
            const PixelRect name = laidOut(m, *m.object(path + "/Name"), s);
            const PixelRect flag = laidOut(m, *m.object(path + "/FlagHolder/Flag"), s);
            EXPECT_FALSE(overlap(avatar, name)) << slot << " at " << named(s);
            EXPECT_FALSE(overlap(name, flag)) << slot << " at " << named(s);
            EXPECT_FALSE(overlap(avatar, flag)) << slot << " at " << named(s);
            EXPECT_FALSE(m.object(path + "/Name")->getComponent<Text>()->text.empty()) << slot;
        }
    }
}
