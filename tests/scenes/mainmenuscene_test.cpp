/*
 * Drives the main menu scene as a player would and checks what is shown, saved and loaded. Most
 * tests open the menu through MenuScene, press buttons by their object path, then read page
 * visibility, the controller's back counter or the active scene index. Here scene 0 is the splash,
 * 1 the menu and 3 the campaign. Saved keys and the time scale are reached through static
 * accessors, so a test sets them before opening the menu when its start has to see them. Waits run
 * game time forward, because page animations and level loads finish only after a delay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/scene.h"
#include "engine/scenes/scenedirector.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/uilayout.h"
#include "game/core/savedkeys.h"
#include "game/menus/levelsunlock.h"
#include "game/menus/mainmenucontroller.h"
#include "game/menus/menumanager.h"
#include "packages/services/analytics.h"
#include "support/menuscene.h"

using namespace engine;
using testing_support::MenuScene;

namespace {

int count(const std::vector<std::string>& events, const std::string& name) {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

}  // namespace

TEST(MainMenuScene, SplashLeadsToTheMenuWhichSeedsTheMenuWalletOnTheFirstRun) {
    // The overrides replace field values in the scene, with amounts distinctive enough that the
    // saved keys and the texts can only match if they came from here.
    MenuScene m({{"MainMenuController", "startingCoins", "1234"},
                 {"MainMenuController", "StartingDiamonds", "56"},
                 {"SplashScreenManager", "time", "2"}});
    m.g.engine().loadSceneNow(0);
    // The splash is set to 2 seconds, so 2.5 leaves half a second of slack.
    ASSERT_TRUE(m.g.runUntil([] { return Scenes::activeIndex() == 1; }, 2.5));
    m.g.frame();
    EXPECT_EQ(SavedKeys::TotalCoins.read(), 1234);
    EXPECT_EQ(SavedKeys::TotalDiamonds.read(), 56);
    EXPECT_EQ(m.object("MenuCanvas/TopBar/MenuCoins")->getComponent<Text>()->text, "1234");
    EXPECT_EQ(m.object("MenuCanvas/TopBar/MenuDiamonds")->getComponent<Text>()->text, "56");
    // The shop wallet is not seeded.
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), 0);
    EXPECT_EQ(m.object("MenuCanvas/TopBar/ShopCoins")->getComponent<Text>()->text, "0");
    EXPECT_EQ(m.g.log().errorCount(), 0);

    // A second start keeps the balance the player has.
    SavedKeys::TotalCoins.write(7);
    // The 7 differs from the 1234 starting coins, so a second seeding would show up.
    m.open();
    EXPECT_EQ(SavedKeys::TotalCoins.read(), 7);
}

TEST(MainMenuScene, EveryStartUnfreezesTheGameAndLogsGameStart) {
    MenuScene m;
    for (int start = 1; start <= 2; ++start) {
        // A frozen result screen sends the player home at time scale 0.
        Time::setTimeScale(0.0f);
        m.open();
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        // The event list keeps growing across both starts, so the expected count equals the start
        // number: 1, then 2.
        EXPECT_EQ(count(services::Analytics::service()->events(), "Game_Start"), start);
    }
}

TEST(MainMenuScene, ThePagesStackUpAndTheBackButtonUnwindsThem) {
    MenuScene m;
    m.open();
    // The counter is the number of pages stacked over the main page. It climbs to 3 here and each
    // completed step back takes one off.
    auto* menu = m.find<MainMenuController>();
    const std::string c = "MenuCanvas/";
    EXPECT_TRUE(m.shown(c + "TopBar/ExitBtn"));
    EXPECT_FALSE(m.shown(c + "TopBar/BackBtn"));

    ASSERT_TRUE(m.press(c + "MainMenuPanel/PlayButton"));
    EXPECT_EQ(menu->backBtnCounter, 1);
    EXPECT_TRUE(m.shown(c + "WeaponSelection"));
    EXPECT_FALSE(m.shown(c + "MainMenuPanel"));
    EXPECT_TRUE(m.shown(c + "TopBar/BackBtn"));
    EXPECT_FALSE(m.shown(c + "TopBar/ExitBtn"));

    ASSERT_TRUE(m.press(c + "WeaponSelection/NextButton"));
    EXPECT_EQ(menu->backBtnCounter, 2);
    EXPECT_TRUE(m.shown(c + "ModeSelection"));

    ASSERT_TRUE(m.press(c + "ModeSelection/ModeButton0"));
    EXPECT_EQ(menu->backBtnCounter, 3);
    EXPECT_TRUE(m.shown(c + "ModeSelection/LevelsPanel/LevelNextBTn"));

    m.g.runFor(1.4);  // the mode buttons' lock
    ASSERT_TRUE(m.press(c + "TopBar/BackBtn"));
    EXPECT_EQ(menu->backBtnCounter, 2);
    // The first step back only closes the level list: the mode page stays, and -1 means no mode is
    // chosen.
    EXPECT_EQ(menu->ModeSelected, -1);
    // Closing the list runs the mode buttons' animation: the mode page stays until it ends.
    ASSERT_TRUE(m.press(c + "TopBar/BackBtn"));
    // Still 2, because this press falls inside the closing animation. The same press after the
    // wait below brings it to 1.
    EXPECT_EQ(menu->backBtnCounter, 2);
    m.g.runFor(1.4);
    ASSERT_TRUE(m.press(c + "TopBar/BackBtn"));
    EXPECT_EQ(menu->backBtnCounter, 1);
    EXPECT_TRUE(m.shown(c + "WeaponSelection"));
    ASSERT_TRUE(m.press(c + "TopBar/BackBtn"));
    EXPECT_EQ(menu->backBtnCounter, 0);
    EXPECT_TRUE(m.shown(c + "MainMenuPanel"));
    EXPECT_TRUE(m.shown(c + "TopBar/ExitBtn"));
    // Called directly rather than pressed, with the counter already at 0, which must not drop to
    // -1.
    menu->Back_BtnClick();  // on the main page it does nothing more
    EXPECT_EQ(menu->backBtnCounter, 0);
    EXPECT_EQ(m.g.log().errorCount(), 0);
}

TEST(MainMenuScene, PickingLevelFiveOnTheMapLoadsTheCampaignFourSecondsLaterEvenWhenSentHomeFrozen) {
    MenuScene m;
    SavedKeys::LevelUnlock.write(6);
    Time::setTimeScale(0.0f);
    m.open();
    ASSERT_TRUE(m.press("MenuCanvas/MainMenuPanel/CampaignButton"));
    EXPECT_TRUE(m.shown("MenuCanvas/LevelMap"));
    LevelsUnlock* map = engine::Shared::get<LevelsUnlock>();
    ASSERT_NE(map, nullptr);
    // Levels are counted from zero in both the button array and the saved key, so level 5 is index
    // 4 and CurrentLevel reads 4.
    ASSERT_TRUE(map->LevelButtonArray.at(4)->getComponent<Button>()->click());  // level 5
    EXPECT_EQ(SavedKeys::CurrentLevel.read(), 4);
    EXPECT_TRUE(m.shown("LoadingCanvas/LoadingScreen"));
    // 3.9 seconds is just short of the four-second delay and the next 0.2 passes it. The scale was
    // 0 before the menu opened, so a delay left frozen would never get to scene 3.
    m.g.runFor(3.9);
    EXPECT_EQ(Scenes::activeIndex(), 1);
    m.g.runFor(0.2);
    EXPECT_EQ(Scenes::activeIndex(), 3);
}

// A level started from the map and lost; home brings back a working menu
// that shows the level's coins.
TEST(MainMenuScene, ALostCampaignLevelSendsThePlayerHomeToAWorkingMenuWithItsCoins) {
    MenuScene m;
    m.open();
    // Starts level index 0 without going through the map's button; the 4.5 second limit below
    // covers the four-second load delay.
    engine::Shared::get<LevelsUnlock>()->LevelNumber(0);
    ASSERT_TRUE(m.g.runUntil([] { return Scenes::activeIndex() == 3; }, 4.5));
    m.g.runFor(1.0);
    Component* player = m.g.scene().findComponentByType("playercontroller");
    ASSERT_NE(player, nullptr);
    (*player->operations().find("Damage"))(Value(1000.0f));
    // The fail panel freezes the game.
    ASSERT_TRUE(m.g.runUntil([] { return Time::timeScale() == 0.0f; }, 5.0));
    // Read while the level is still loaded and frozen, to compare with the menu's text after the
    // return.
    const int coins = SavedKeys::NumberOfCoins.read();
    EXPECT_GT(coins, 0);
    Component* campaign = m.g.scene().findComponentByType("CampaignModeManager");
    ASSERT_NE(campaign, nullptr);
    (*campaign->operations().find("GotoHome"))({});
    // The way home starts at time scale 0, so the scene change must not depend on scaled time.
    ASSERT_TRUE(m.g.runUntil([] { return Scenes::activeIndex() == 1; }, 1.0));
    m.g.frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(m.find<MenuManager>()->coinsText->text, std::to_string(coins));
    ASSERT_TRUE(m.press("MenuCanvas/MainMenuPanel/PlayButton"));
    EXPECT_EQ(m.find<MainMenuController>()->backBtnCounter, 1);
    // Goes through the lines instead of counting errors, so that a failure prints the text of each
    // error.
    for (const auto& l : m.g.log().lines()) EXPECT_FALSE(l.error) << l.text;
}

TEST(MainMenuScene, TheGunsButtonSwapsTheMainPageForTheShopAndBackSwapsItBack) {
    MenuScene m;
    m.open();
    ASSERT_TRUE(m.press("MenuCanvas/MainMenuPanel/GunsShopButton"));
    EXPECT_TRUE(m.shown("MenuCanvas/GunsShop"));
    // Weapons and Character lie outside the menu canvas, so the swap has to switch these scene
    // objects as well as the pages.
    EXPECT_TRUE(m.shown("Weapons"));
    EXPECT_FALSE(m.shown("MenuCanvas/MainMenuPanel"));
    EXPECT_FALSE(m.shown("Character"));
    ASSERT_TRUE(m.press("MenuCanvas/GunsShop/BackButton"));
    // The way back is given 0.6 seconds to finish before visibility is read.
    m.g.runFor(0.6);
    EXPECT_FALSE(m.shown("MenuCanvas/GunsShop"));
    EXPECT_TRUE(m.shown("MenuCanvas/MainMenuPanel"));
    EXPECT_TRUE(m.shown("Character"));
    EXPECT_TRUE(m.shown("MenuCanvas/MainMenuPanel/PrivacyButton"));
}

// Both team-match entries open the one team-match panel; its grenade-match
// start is there only once the grenade match is unlocked.
TEST(MainMenuScene, TheTeamMatchPanelOffersTheGrenadeStartOnlyOnceUnlocked) {
    MenuScene m;
    m.open();
    const std::string c = "MenuCanvas/";
    // An ASSERT inside a lambda returns from the lambda alone, so a failed step here marks the
    // test failed but does not stop it. The panel is the third page: weapons 1, modes 2, panel 3,
    // which is why three presses of back lead to the main page.
    auto openPanel = [&] {
        ASSERT_TRUE(m.press(c + "MainMenuPanel/PlayButton"));
        ASSERT_TRUE(m.press(c + "WeaponSelection/NextButton"));
        ASSERT_TRUE(m.press(c + "ModeSelection/TeamDeathmatchEntry"));
        ASSERT_TRUE(m.shown(c + "TDM_Panel"));
    };
    openPanel();
    EXPECT_TRUE(m.shown(c + "TDM_Panel/BtnStart"));
    EXPECT_FALSE(m.shown(c + "TDM_Panel/BtnStart_GrenadeMode"));

    // Back to the main page, unlock with 40000 menu coins, and open the panel again.
    for (int page = 0; page < 3; ++page) ASSERT_TRUE(m.press(c + "TopBar/BackBtn"));
    ASSERT_EQ(m.find<MainMenuController>()->backBtnCounter, 0);
    SavedKeys::TotalCoins.write(40000);
    m.find<MainMenuController>()->UnlockGrenadeMode();
    ASSERT_EQ(SavedKeys::grenadeMatchUnlocked().read(), 1);
    openPanel();
    EXPECT_TRUE(m.shown(c + "TDM_Panel/BtnStart"));
    EXPECT_TRUE(m.shown(c + "TDM_Panel/BtnStart_GrenadeMode"));

    // Started on the open panel it adds no page, so back still leaves the
    // panel and stops the start.
    auto* menu = m.find<MainMenuController>();
    ASSERT_TRUE(m.press(c + "TDM_Panel/BtnStart_GrenadeMode"));
    EXPECT_EQ(menu->backBtnCounter, 3);
    // Goes back part-way through the pending start. The 10 seconds further down give a start that
    // was not cancelled time to leave scene 1.
    m.g.runFor(2.0);
    ASSERT_TRUE(m.press(c + "TopBar/BackBtn"));
    EXPECT_EQ(menu->backBtnCounter, 2);
    EXPECT_FALSE(m.shown(c + "TDM_Panel"));
    EXPECT_TRUE(m.shown(c + "ModeSelection"));
    m.g.runFor(10.0);
    EXPECT_EQ(Scenes::activeIndex(), 1);
}

TEST(MainMenuScene, AFingerDraggedAlongTheLoadingBarLeavesItShowingTheLoad) {
    MenuScene m;
    m.open();
    Transform* screen = m.object("LoadingCanvas")->transform().find("LoadingScreen");
    ASSERT_NE(screen, nullptr);
    // Shown by hand with no load running, so nothing but the finger could move the bar from 0.25.
    screen->object().setActive(true);
    auto* bar = screen->find("Content/LoadingBar")->object().getComponent<Slider>();
    bar->setValue(0.25f);
    PointerRouter& router = PointerRouter::current();
    // The router must use the same screen size as the layout below, or the touch points would miss
    // the bar.
    router.setScreen(1280, 720);
    PixelRect r;
    for (const UiNode& n : layoutUi(m.g.scene(), 1280, 720).nodes)
        if (n.object == &bar->object()) r = n.visible();
    // The rectangle stays empty if the slider was not laid out, and the drag would then prove
    // nothing.
    ASSERT_FALSE(r.empty());
    // The drag runs from 2 pixels inside the left edge to 2 inside the right, so a slider that
    // took input would end near full.
    router.fingerDown(0, r.x + 2, r.centreY());
    router.fingerMove(0, r.x + r.width - 2, r.centreY());
    router.fingerUp(0, r.x + r.width - 2, r.centreY());
    m.g.frame();
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}
