// Presses on the main menu by position, as a finger presses them, on screens
// of the four aspects: what lies at the middle of a widget is that widget.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/objects/sceneobject.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/menus/gunsselection.h"
#include "render/uireader.h"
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

// Where `o` lies in canvas units on screen `s`, laid out from the canvas down.
Rect canvasRect(const SceneObject& o, Screen s) {
    const Transform* parent = o.transform().parent();
    auto* rt = o.getComponent<RectTransform>();
    if (!parent || !rt) {
        const float k = render::canvasScale(Canvas::kDefaultReferenceSize, s.width, s.height);
        return {0, 0, static_cast<float>(s.width) / k, static_cast<float>(s.height) / k};
    }
    return render::layoutRect(*rt, canvasRect(parent->object(), s));
}

// What a finger at the middle of `o` reaches.
SceneObject* reachedAtMiddleOf(MenuScene& m, const SceneObject& o, Screen s) {
    const float k = render::canvasScale(Canvas::kDefaultReferenceSize, s.width, s.height);
    const Rect r = canvasRect(o, s);
    const float x = (r.x + r.width / 2) * k;
    const float y = static_cast<float>(s.height) - (r.y + r.height / 2) * k;
    return render::widgetAt(m.g.scene(), s.width, s.height, x, y).object;
}

// Presses what a finger at the middle of the object at `path` reaches; false when that is not it.
bool tap(MenuScene& m, const std::string& path, Screen s) {
    SceneObject* o = m.object(path);
    if (!o || reachedAtMiddleOf(m, *o, s) != o) return false;
    auto* b = o->getComponent<Button>();
    const bool pressed = b && b->click();
    m.g.frame();
    return pressed;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

double luminance(Colour c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(Colour a, Colour b) {
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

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
            EXPECT_GE(contrast(label, b->getComponent<Image>()->colour), 3.0) << start;
        }
        ASSERT_TRUE(tap(m, c + "TDM_Panel/BtnStart", s)) << named(s);
        m.g.runFor(5.5);
        for (const char* slot : {"TeamA/SlotA0", "TeamA/SlotA4", "TeamB/SlotB0", "TeamB/SlotB3"}) {
            const std::string path = c + "TDM_Panel/" + slot;
            ASSERT_TRUE(m.shown(path)) << slot;
            const Rect avatar = canvasRect(*m.object(path + "/Avatar"), s);
            const Rect name = canvasRect(*m.object(path + "/Name"), s);
            const Rect flag = canvasRect(*m.object(path + "/FlagHolder/Flag"), s);
            EXPECT_FALSE(overlap(avatar, name)) << slot << " at " << named(s);
            EXPECT_FALSE(overlap(name, flag)) << slot << " at " << named(s);
            EXPECT_FALSE(overlap(avatar, flag)) << slot << " at " << named(s);
            EXPECT_FALSE(m.object(path + "/Name")->getComponent<Text>()->text.empty()) << slot;
        }
    }
}
