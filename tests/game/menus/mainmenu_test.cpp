/*
 * Exercises the main menu: the player's name and flag, mode and level choice, the grenade match
 * unlock, the wallets, overlays, the back key, audio and language. Most tests open the full menu
 * scene and act through controller methods or by pressing buttons by path, then compare saved
 * keys, cross-scene state and visible objects. The page depth in backBtnCounter ties many of them
 * together: 0 is the main page, 1 the weapons page, 2 the mode page and 3 a level list or the
 * team-match panel, while overlays do not change it. Keys that the start code reads are written
 * before the scene is opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audiolistener.h"
#include "engine/audio/audiosource.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/transform.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/inputfield.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/text.h"
#include "engine/ui/uilayout.h"
#include "game/core/crossscenestate.h"
#include "game/core/menulinks.h"
#include "game/core/savedkeys.h"
#include "game/menus/gamesettings.h"
#include "game/menus/mainmenucontroller.h"
#include "game/menus/menumanager.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "support/menuscene.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::MenuScene;
using testing_support::TestGame;

namespace {

// A level entry: child 0 the selection mark, child 2 the lock.
constexpr int kMark = 0;
// Position of the lock inside a level entry, which depends on the order in which the scene creates
// the entry's children.
constexpr int kLock = 2;

// Prefix for paths pressed or read on the mode page, ending in a slash so that an entry's name can
// follow directly.
const std::string kModes = "MenuCanvas/ModeSelection/";

// The menu scene opened on the mode page.
struct OnModePage : MenuScene {
    MainMenuController* menu = nullptr;
    // Takes the two Next steps a player would, from the main page through weapons to modes, which
    // leaves the page depth at 2. Keys meant for the menu's start must be written before this
    // call.
    void openModePage() {
        open();
        menu = find<MainMenuController>();
        menu->MainMenuNext_BtnClick();
        menu->WeaponsNext_BtnClick();
    }
    Button* level(int i) const { return menu->LevelBtns.at(static_cast<size_t>(i)).get(); }
    bool levelPart(int i, int child) const { return level(i)->transform().child(child)->object().activeSelf(); }
    std::string label(int i) const { return level(i)->getComponentInChildren<Text>(true)->text; }
    // Returns the entry whose video offer is visible, or -1 for none. It also fails the test if
    // two offers are visible, so callers need not check that themselves.
    int offerShownAt() const {
        int at = -1;
        for (size_t i = 0; i < menu->WatchVideoButton.size(); ++i)
            if (menu->WatchVideoButton[i]->activeSelf()) {
                EXPECT_EQ(at, -1) << "two offers shown";
                at = static_cast<int>(i);
            }
        return at;
    }
    bool lockShown() const { return menu->GrenadeLocked->activeSelf(); }
};

}  // namespace

// Uses a bare controller instead of the menu scene, where the roster would store a default name
// and the pop-up would have no reason to open.
TEST(MainMenuName, WithNoNameStoredThePopUpOpensAndAnEmptyConfirmStoresPlayerThenTheLanguagePopUp) {
    TestGame g;
    auto* menu = createObject("Menu")->addComponent<MainMenuController>();
    SceneObject* namePopup = createObject("NamePopup");
    namePopup->setActive(false);
    SceneObject* languagePopup = createObject("LanguagePopup");
    languagePopup->setActive(false);
    menu->PlayerNamePopup = namePopup;
    menu->PlayerLanguagePopup = languagePopup;
    menu->PlayerNameInput = createObject("Input")->addComponent<InputField>();
    menu->PlayerNameText = createObject("Name")->addComponent<Text>();
    // The pop-ups are hidden and wired first, because this frame runs the menu's start and opens
    // the name pop-up.
    g.frame();
    EXPECT_TRUE(namePopup->activeSelf());
    EXPECT_TRUE(menu->languagesetbool);

    menu->ChangePlayerName();
    EXPECT_EQ(SavedKeys::PlayerName.read(), "Player");
    EXPECT_EQ(menu->PlayerNameText->text, "Player");
    // The language pop-up follows the confirmed name after a delay: still hidden at 0.4 seconds,
    // visible by 0.6. Opening it clears languagesetbool.
    g.runFor(0.4);
    EXPECT_FALSE(languagePopup->activeSelf());
    g.runFor(0.2);
    EXPECT_TRUE(languagePopup->activeSelf());
    EXPECT_FALSE(menu->languagesetbool);

    // With a name stored, an empty confirm keeps it.
    menu->ChangePlayerName();
    EXPECT_EQ(SavedKeys::PlayerName.read(), "Player");
}

TEST(MainMenuName, TheRosterStoresTheDefaultNameAndATypedNameSurvivesANewRoster) {
    MenuScene m;
    m.open();
    auto* menu = m.find<MainMenuController>();
    // The roster has stored its default name by the time the menu looks, which is why the name
    // pop-up stays closed here.
    EXPECT_EQ(SavedKeys::PlayerName.read(), "『47』乛Vornik");
    EXPECT_EQ(menu->PlayerNameText->text, "『47』乛Vornik");
    EXPECT_FALSE(menu->PlayerNamePopup->activeSelf());

    // The pop-up is opened before typing, in the order a player would use. The typed text reaches
    // the store only on the confirm.
    menu->ShowPlayerNamePopUp();
    ASSERT_TRUE(menu->PlayerNameInput->type("Mira"));
    menu->ChangePlayerName();
    EXPECT_EQ(SavedKeys::PlayerName.read(), "Mira");

    // A new run: a fresh roster (the old one is kept across loads, so it goes first).
    destroy(&m.find<TDMPlayersHandlerScript>()->object());
    m.open();
    EXPECT_EQ(SavedKeys::PlayerName.read(), "Mira");
    EXPECT_EQ(m.find<MainMenuController>()->PlayerNameText->text, "Mira");
}

// What a player types into the name pop-up, however hostile, is stored and shown as at most
// 16 characters of valid UTF-8 with no control character, and the log never holds one raw.
TEST(MainMenuName, AHostileTypedNameIsStoredAndShownCleanWithinTheLimit) {
    struct Case {
        const char* what;
        std::string typed, stored;
    };
    // Expected results by rule: control characters vanish but the printable text around them
    // stays, an invalid byte becomes the replacement character U+FFFD, and the direction override
    // is dropped while the Hebrew letters remain. The long name is cut to 16 characters.
    const Case cases[] = {
        {"ten thousand characters", std::string(10000, 'Z'), std::string(16, 'Z')},
        {"control characters", "\x1b]0;owned\x07Mira\r\n", "]0;ownedMira"},
        {"bytes that are no UTF-8", "Mi\xFFra", "Mi\xEF\xBF\xBDra"},
        {"right-to-left", "\xE2\x80\xAE\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        {"CJK and an emoji", "『47』乛\xF0\x9F\x98\x80", "『47』乛\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so a name stored by one case cannot pass for the result of
        // the next.
        MenuScene m;
        m.open();
        auto* menu = m.find<MainMenuController>();
        menu->ShowPlayerNamePopUp();
        ASSERT_TRUE(menu->PlayerNameInput->type(c.typed));
        menu->ChangePlayerName();
        EXPECT_EQ(SavedKeys::PlayerName.read(), c.stored);
        EXPECT_EQ(menu->PlayerNameText->text, c.stored);
        m.g.runFor(1.0);
        // The cast to unsigned matters: where char is signed, bytes of multi-byte characters are
        // negative and would fail the comparison even though they are allowed.
        for (const auto& line : m.g.log().lines())
            for (const char ch : line.text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line.text;
    }
}

// A name an edited store holds is shown as the name field would have kept it.
TEST(MainMenuName, AStoredNameIsShownCleanWithinTheNameFieldsLimit) {
    MenuScene m;
    // The removed characters do not count towards the limit: the seven characters of "[2JMira"
    // survive, which leaves room for nine of the W's to make 16.
    SavedKeys::PlayerName.write("\x1b[2J\xE2\x80\xAEMira\x07" + std::string(10000, 'W'));
    m.open();
    EXPECT_EQ(m.find<MainMenuController>()->PlayerNameText->text, "[2JMira" + std::string(9, 'W'));
}

TEST(MainMenuName, TheStoredFlagIsShownAtStartAndAFlagPastTheListIsReset) {
    MenuScene m;
    SavedKeys::PlayerName.write("Mira");
    SavedKeys::PlayerFlag.write(2);
    m.open();
    auto* menu = m.find<MainMenuController>();
    // A copy: the roster that holds the list is destroyed below.
    const auto flags = m.find<TDMPlayersHandlerScript>()->FlagSprites;
    // Fatal, since flags[2] is read next and a shorter list would make that access invalid.
    ASSERT_GT(flags.size(), 2u);
    EXPECT_EQ(menu->FlagImage->picture, flags[2]);
    EXPECT_EQ(SavedKeys::PlayerFlag.read(), 2);

    SavedKeys::PlayerFlag.write(9999);
    // Clears the log so that the count at the end covers only the second opening. The roster is
    // destroyed as well, so the reopened menu gets a new one.
    m.g.log().clear();
    destroy(&m.find<TDMPlayersHandlerScript>()->object());
    m.open();
    // An index past the list is corrected in the store too, not only on screen, so the following
    // start finds a valid flag.
    EXPECT_EQ(SavedKeys::PlayerFlag.read(), 0);
    EXPECT_EQ(m.find<MainMenuController>()->FlagImage->picture, flags[0]);
    EXPECT_EQ(m.g.log().count("PLAYER_FLAG 9999"), 1);
}

TEST(MainMenuModes, ModeOneWithItsKeyAtTwoOpensThreeLevelsAndOffersTheFourth) {
    OnModePage m;
    SavedKeys::levelsCompleted(1).write(2);
    // A different value for mode 0 exposes a list that read the wrong mode's key: it would open
    // six entries instead of three.
    SavedKeys::levelsCompleted(0).write(5);
    m.openModePage();
    m.menu->Mode_BtnClick(1);
    EXPECT_EQ(m.menu->backBtnCounter, 3);
    EXPECT_EQ(m.menu->ModeSelected, 1);
    EXPECT_EQ(CrossSceneState::current().menuMode, 1);
    // The key holds the index of the last open entry, so 2 opens entries 0, 1 and 2. Labels count
    // from 1 on both sides: mode 1, entry 0 reads 2-1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.label(i), "2-" + std::to_string(i + 1));
        EXPECT_TRUE(m.level(i)->interactable) << i;
        EXPECT_FALSE(m.levelPart(i, kLock)) << i;
    }
    EXPECT_FALSE(m.level(3)->interactable);
    EXPECT_TRUE(m.levelPart(3, kLock));
    // Opening a mode preselects its last open entry, which is entry 2 here, and only the entry
    // after it carries the video offer.
    EXPECT_EQ(CrossSceneState::current().selectedLevel, 2);
    EXPECT_TRUE(m.levelPart(2, kMark));
    EXPECT_FALSE(m.levelPart(0, kMark));
    EXPECT_EQ(m.offerShownAt(), 3);
    // Only the open mode's button can be pressed, and it is marked.
    EXPECT_FALSE(m.menu->ModeBtns[0]->interactable);
    EXPECT_TRUE(m.menu->ModeBtns[1]->interactable);
    EXPECT_TRUE(m.menu->ModeBtns[1]->transform().child(0)->object().activeSelf());

    // The skip-level grant opens mode 1's next entry and leaves the other modes' keys.
    m.menu->Reward();
    EXPECT_EQ(SavedKeys::levelsCompleted(1).read(), 3);
    EXPECT_EQ(SavedKeys::levelsCompleted(0).read(), 5);
    EXPECT_FALSE(SavedKeys::levelsCompleted(2).present());
    EXPECT_TRUE(m.level(3)->interactable);
    EXPECT_EQ(m.offerShownAt(), 4);
}

TEST(MainMenuModes, TheSameModeTwiceOpensThenClosesAndAPressWithinTheLockIsIgnored) {
    OnModePage m;
    m.openModePage();
    m.menu->Mode_BtnClick(2);
    EXPECT_EQ(m.menu->backBtnCounter, 3);
    // The mode buttons stay locked for a while after a press: one at 1.2 seconds is ignored, one
    // at 1.4 is accepted. The ignored press does not restart the lock, or the last one would come
    // too early.
    m.g.runFor(1.2);
    m.menu->Mode_BtnClick(2);  // still locked
    EXPECT_EQ(m.menu->backBtnCounter, 3);
    EXPECT_EQ(m.menu->ModeSelected, 2);
    m.g.runFor(0.2);
    m.menu->Mode_BtnClick(2);
    EXPECT_EQ(m.menu->backBtnCounter, 2);
    // Closing the list means no mode is selected, which is stored as -1, and every mode button
    // becomes usable again.
    EXPECT_EQ(m.menu->ModeSelected, -1);
    EXPECT_FALSE(m.menu->LevelNextBtn->object().activeSelf());
    for (const auto& b : m.menu->ModeBtns) EXPECT_TRUE(b->interactable);
}

// The fourth mode only shows its notice. No level list opens, so the depth stays that of the mode
// page.
TEST(MainMenuModes, TheFourthModeSaysComingSoon) {
    OnModePage m;
    m.openModePage();
    m.menu->Mode_BtnClick(3);
    EXPECT_TRUE(m.menu->ComingSoon->activeSelf());
    EXPECT_EQ(m.menu->backBtnCounter, 2);
}

// Numbers at the limits of int stop there: no mode past the last wraps round
// in its labels, and the page depth neither wraps to a debt nor back.
TEST(MainMenuModes, AModeAndAPageDepthAtTheIntegerLimitsStopThere) {
    // The label normally shows the mode plus one, which does not fit in an int for this mode, so
    // the expected label shows the number unchanged.
    const int most = 2147483647;
    OnModePage m;
    m.openModePage();
    m.menu->Mode_BtnClick(most);
    EXPECT_EQ(CrossSceneState::current().menuMode, most);
    EXPECT_EQ(m.label(0), "2147483647-1");

    // Each press waits out the mode buttons' lock.
    m.g.runFor(1.5);
    // Sets the depth directly, as no realistic number of pages would reach it. Opening a list must
    // hold it at the maximum, and closing one must still subtract.
    m.menu->backBtnCounter = most;
    m.menu->Mode_BtnClick(2);  // opens the level list: one page more
    EXPECT_EQ(m.menu->backBtnCounter, most);
    m.g.runFor(1.5);
    m.menu->Mode_BtnClick(2);  // closes it again: one page less
    EXPECT_EQ(m.menu->backBtnCounter, most - 1);

    m.g.runFor(1.5);
    m.menu->Mode_BtnClick(1);
    // The smallest int, written as a subtraction because the literal 2147483648 does not fit in an
    // int. The depth is set while the list is open, so the press below closes the list and tries
    // to subtract once more.
    m.menu->backBtnCounter = -most - 1;
    m.g.runFor(1.5);
    m.menu->Mode_BtnClick(1);
    EXPECT_EQ(m.menu->backBtnCounter, -most - 1);
}

TEST(MainMenuModes, StartStoresThePickedEntryAsTheCampaignLevelAndLoadsBehindTheBar) {
    OnModePage m;
    SavedKeys::levelsCompleted(0).write(3);
    m.openModePage();
    m.menu->Mode_BtnClick(0);
    // Picks entry 1 although entry 3 is preselected by the key, so the stored level can only have
    // come from this pick.
    m.menu->LevelBtn_Click(1);
    m.menu->LevelNext_BtnClick();
    EXPECT_EQ(m.menu->backBtnCounter, 0);
    EXPECT_EQ(SavedKeys::CurrentLevel.read(), 1);
    EXPECT_TRUE(m.menu->LoadingScreen->activeSelf());
    // Loading takes some simulated time behind the bar, so the test waits for the scene's name for
    // up to three seconds.
    ASSERT_TRUE(m.g.runUntil([] { return Scenes::activeName() == "FpsGamePlay"; }, 3.0));
}

TEST(MainMenuGrenadeMatch, CoinsOrTenVideosUnlockIt) {
    struct Case {
        int coins;
        int videosBefore;
        const char* action;
        bool unlocked;
        int coinsAfter;
        bool shopShown;
        const char* videoText;
    };
    // 39999 is one coin short: nothing is charged and the offers shop opens instead. 40000 is
    // spent to zero. The ninth video only counts, while the tenth unlocks the mode and leaves the
    // coins alone.
    for (const Case& c : std::vector<Case>{{39999, 0, "UnlockGrenadeMode", false, 39999, true, "0/ 10"},
                                           {40000, 0, "UnlockGrenadeMode", true, 0, false, "0/ 10"},
                                           {100, 8, "unlockmode", false, 100, false, "9/ 10"},
                                           {100, 9, "unlockmode", true, 100, false, "10/ 10"}}) {
        SCOPED_TRACE(std::string(c.action) + " with " + std::to_string(c.coins) + " coins, " +
                     std::to_string(c.videosBefore) + " videos");
        OnModePage m;
        SavedKeys::TotalCoins.write(c.coins);
        SavedKeys::watchedads.write(c.videosBefore);
        // Stays on the main page. The actions are run by name, so the mode page need not be open
        // for them.
        m.open();
        m.menu = m.find<MainMenuController>();
        EXPECT_TRUE(m.lockShown());
        (*m.menu->operations().find(c.action))({});
        EXPECT_EQ(SavedKeys::grenadeMatchUnlocked().read() == 1, c.unlocked);
        EXPECT_EQ(m.lockShown(), !c.unlocked);
        EXPECT_EQ(SavedKeys::TotalCoins.read(), c.coinsAfter);
        EXPECT_EQ(m.menu->CoinsText->text, std::to_string(c.coinsAfter));
        EXPECT_EQ(m.menu->ShopPanel->activeSelf(), c.shopShown);
        EXPECT_EQ(m.menu->watchedadss->text, c.videoText);
    }
}

TEST(MainMenuGrenadeMatch, BackingOutOfALevelListShowsTheLockOnlyWhileLocked) {
    for (bool unlocked : {false, true}) {
        OnModePage m;
        if (unlocked) SavedKeys::grenadeMatchUnlocked().write(1);
        m.openModePage();
        // The lock is part of the mode page's look: visible there while locked, hidden under a
        // level list, and restored on the way back only if the mode is still locked.
        EXPECT_EQ(m.lockShown(), !unlocked);
        m.menu->Mode_BtnClick(0);
        EXPECT_FALSE(m.lockShown());
        // Waits out the lock that follows a mode press before going back.
        m.g.runFor(1.4);
        m.menu->Back_BtnClick();
        EXPECT_EQ(m.menu->backBtnCounter, 2);
        EXPECT_EQ(m.lockShown(), !unlocked) << "unlocked " << unlocked;
    }
}

// TotalCoins and TotalDiamonds form the menu wallet, NumberOfCoins and NumberOfDaimonds the shop
// wallet. Coins rise by 1000 and diamonds by 5, and the shop's 300 coins must not move.
TEST(MainMenuWallets, TheMenuOffersPayTheMenuWalletOnly) {
    MenuScene m;
    SavedKeys::TotalCoins.write(10);
    SavedKeys::TotalDiamonds.write(1);
    SavedKeys::NumberOfCoins.write(300);
    m.open();
    auto* menu = m.find<MainMenuController>();
    menu->FreeCash();
    menu->FreeGems();
    menu->FreeGrenades();
    menu->freeAdrenaline();
    EXPECT_EQ(SavedKeys::TotalCoins.read(), 1010);
    EXPECT_EQ(SavedKeys::TotalDiamonds.read(), 6);
    EXPECT_EQ(menu->CoinsText->text, "1010");
    EXPECT_EQ(menu->DiamondText->text, "6");
    EXPECT_EQ(SavedKeys::TotalGrenadeCount.read(), 2);
    EXPECT_EQ(SavedKeys::TotalAdernalineCount.read(), 2);
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), 300);
    // Nothing has been stored under this key, and it reads as zero.
    EXPECT_EQ(SavedKeys::NumberOfDaimonds.read(), 0);

    // A balance at the top of the store's range stays there.
    SavedKeys::TotalCoins.write(2147483000);
    menu->FreeCash();
    EXPECT_EQ(SavedKeys::TotalCoins.read(), 2147483647);
}

TEST(MainMenuOverlays, OneOverlayAtATimeAndBackPutsTheExitButtonBackOnTheMainPage) {
    MenuScene m;
    m.open();
    auto* menu = m.find<MainMenuController>();
    menu->DailyRewardBTn_click();
    EXPECT_TRUE(menu->DailyReward->activeSelf());
    EXPECT_TRUE(menu->BackBtn->activeSelf());
    menu->Shop_btnClick();  // refused while the daily reward is open
    EXPECT_FALSE(menu->ShopPanel->activeSelf());
    // Going back here restores the exit button but does not hide the daily reward, which the test
    // therefore hides itself before it continues.
    menu->Back_BtnClick();
    EXPECT_TRUE(menu->ExitBtn->activeSelf());
    EXPECT_FALSE(menu->BackBtn->activeSelf());

    // Over a page deeper than the main one, back leaves the buttons alone.
    menu->DailyReward->setActive(false);
    menu->MainMenuNext_BtnClick();
    menu->ShowArmoryPanel();
    menu->Back_BtnClick();
    EXPECT_TRUE(menu->BackBtn->activeSelf());
    // Closing an overlay is not a page step: the depth stays at 1, and the back button stays
    // because the weapons page still needs it.
    EXPECT_EQ(menu->backBtnCounter, 1);

    // The leaderboard is closed by back itself.
    menu->PlayerArmoryPanel->setActive(false);
    menu->ShowLeaderBoard();
    menu->Back_BtnClick();
    EXPECT_FALSE(menu->PlayerLeaderBoard->activeSelf());
    EXPECT_EQ(menu->backBtnCounter, 1);
}

// Unlike the overlays, the team-match panel replaces the mode page and counts as a page, so
// opening it raises the depth and going back lowers it.
TEST(MainMenuTeamMatch, BackingOutOfTheTeamMatchPanelReturnsToTheModePage) {
    OnModePage m;
    m.openModePage();
    m.menu->ShowTeamMatchPanel();
    EXPECT_EQ(m.menu->backBtnCounter, 3);
    EXPECT_TRUE(m.menu->TDM_Panel->activeSelf());
    EXPECT_FALSE(m.menu->ModeSelection->activeSelf());
    m.menu->Back_BtnClick();
    EXPECT_EQ(m.menu->backBtnCounter, 2);
    EXPECT_FALSE(m.menu->TDM_Panel->activeSelf());
    EXPECT_TRUE(m.menu->ModeSelection->activeSelf());
}

TEST(MainMenuAudio, TheSwitchesFollowTheirKeys) {
    MenuScene m;
    // Only the music key is stored, so the start must silence the music and leave the sound volume
    // full.
    SavedKeys::IsMusicMute.write(1);
    m.open();
    auto* menu = m.find<MainMenuController>();
    EXPECT_FLOAT_EQ(menu->BGMusicSource->volume(), 0.0f);
    EXPECT_TRUE(menu->MusicBtnOff->activeSelf());
    EXPECT_FALSE(menu->MusicBtnOn->activeSelf());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    // Sound is muted through the global listener volume. The music source ignores that volume,
    // which keeps the two switches independent of each other.
    EXPECT_TRUE(menu->BGMusicSource->ignoresListenerVolume);
    EXPECT_EQ(MenuLinks::music(), menu->BGMusicSource.get());  // what a team-match start pauses

    menu->MusicMute_BtnClick();
    // Switching the music back on sets 0.3, which is not the 0.4 an unmuted start gives in the
    // settings test further down.
    EXPECT_FLOAT_EQ(menu->BGMusicSource->volume(), 0.3f);
    EXPECT_TRUE(menu->MusicBtnOn->activeSelf());
    EXPECT_EQ(SavedKeys::IsMusicMute.read(), 0);
    menu->MusicMute_BtnClick();
    EXPECT_FLOAT_EQ(menu->BGMusicSource->volume(), 0.0f);
    EXPECT_EQ(SavedKeys::IsMusicMute.read(), 1);

    // The sound switch mutes the listener itself, so the change outlives the scene's objects and
    // the next start has to set it again from the key.
    menu->SoundMute_BtnClick();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(menu->SoundBtnOff->activeSelf());
    EXPECT_EQ(SavedKeys::IsSoundMute.read(), 1);
    m.open();  // the next start restores both
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FLOAT_EQ(m.find<MainMenuController>()->BGMusicSource->volume(), 0.0f);
}

TEST(MainMenuGrenadeMatch, TheLockedEntrySaysWhatUnlocksItAndOpensThePanelOnceUnlocked) {
    OnModePage m;
    m.openModePage();
    EXPECT_EQ(m.object(kModes + "GrenadeMatchEntry/GrenadeLocked/Text")->getComponent<Text>()->text,
              "LOCKED: 40000 MENU COINS OR 10 VIDEOS");
    // While locked, the same entry opens the unlock pop-up instead of the panel, and the depth
    // stays at 2 because a pop-up is no page.
    ASSERT_TRUE(m.press(kModes + "GrenadeMatchEntry"));
    EXPECT_TRUE(m.menu->GrenadeUnlockPopup->activeSelf());
    EXPECT_EQ(m.menu->GrenadeUnlockText->text, "UNLOCK WITH 40000 MENU COINS OR 10 VIDEOS");
    EXPECT_FALSE(m.menu->TDM_Panel->activeSelf());
    EXPECT_EQ(m.menu->backBtnCounter, 2);

    // Paid on the pop-up: the lock and the pop-up go, and the entry opens the panel.
    SavedKeys::TotalCoins.write(40000);
    ASSERT_TRUE(m.press(kModes + "GrenadeUnlockPopup/Window/UnlockWithCoins"));
    EXPECT_EQ(SavedKeys::grenadeMatchUnlocked().read(), 1);
    EXPECT_FALSE(m.menu->GrenadeUnlockPopup->activeSelf());
    EXPECT_FALSE(m.lockShown());
    ASSERT_TRUE(m.press(kModes + "GrenadeMatchEntry"));
    EXPECT_TRUE(m.menu->TDM_Panel->activeSelf());
    EXPECT_EQ(m.menu->backBtnCounter, 3);
}

// Escape is the back key: the back decision, then the open overlay's own close control.
TEST(MainMenuBackKey, EscapeClosesTheOpenOverlay) {
    struct Case {
        const char* opens;    // a button of the main page
        const char* overlay;  // what it opens
    };
    // Every overlay is opened by its real button, so each case covers the button's wiring as well
    // as the closing. The level map is among them and leaves the page depth at 0 too.
    for (const Case& c :
         {Case{"MainMenuPanel/DailyRewardButton", "DailyReward"}, Case{"MainMenuPanel/ShopButton", "ShopPenel"},
          Case{"MainMenuPanel/ArmoryButton", "PlayerArmoryPanel"},
          Case{"MainMenuPanel/LeaderboardButton", "PlayerLeaderBoard"},
          Case{"MainMenuPanel/SettingsButton", "Settings"}, Case{"MainMenuPanel/RateButton", "PopUpManager/Dialog"},
          Case{"MainMenuPanel/CampaignButton", "LevelMap"}, Case{"TopBar/ChangeNameButton", "PlayerNamePopup"}}) {
        SCOPED_TRACE(c.overlay);
        MenuScene m;
        // A stored name keeps the name pop-up from opening by itself, and the last check uses it
        // to show that leaving that pop-up by Escape stores nothing.
        SavedKeys::PlayerName.write("Ada");
        m.open();
        auto* menu = m.find<MainMenuController>();
        ASSERT_TRUE(m.press(std::string("MenuCanvas/") + c.opens));
        ASSERT_TRUE(m.shown(std::string("MenuCanvas/") + c.overlay));
        // The key press takes effect in the frame that follows, so the overlay is checked only
        // after it.
        m.g.press("Escape");
        m.g.frame();
        EXPECT_FALSE(m.shown(std::string("MenuCanvas/") + c.overlay));
        EXPECT_TRUE(m.shown("MenuCanvas/MainMenuPanel"));
        EXPECT_TRUE(menu->ExitBtn->activeSelf());
        EXPECT_EQ(menu->backBtnCounter, 0);
        EXPECT_EQ(SavedKeys::PlayerName.read(), "Ada");
    }
}

// Runs as one continuous walk from the mode page back to the main page, and each step relies on
// the state the previous one left.
TEST(MainMenuBackKey, EscapeUnwindsThePagesOneOverlayOrPageAtATime) {
    OnModePage m;
    m.openModePage();
    auto escape = [&] {
        m.g.press("Escape");
        m.g.frame();
    };
    // The team-match panel: back to the mode page, and its start is dropped.
    ASSERT_TRUE(m.press(kModes + "TeamDeathmatchEntry"));
    // Leaves a team-match start pending, which Escape must cancel together with closing the panel.
    // The proof comes at the very end, after the wait.
    ASSERT_TRUE(m.press("MenuCanvas/TDM_Panel/BtnStart"));
    escape();
    EXPECT_EQ(m.menu->backBtnCounter, 2);
    EXPECT_FALSE(m.menu->TDM_Panel->activeSelf());
    EXPECT_TRUE(m.menu->ModeSelection->activeSelf());

    // Short of coins the unlock opens the offers shop over its pop-up: each
    // Escape closes the topmost one, and the page stays.
    SavedKeys::TotalCoins.write(39999);
    ASSERT_TRUE(m.press(kModes + "GrenadeMatchEntry"));
    ASSERT_TRUE(m.press(kModes + "GrenadeUnlockPopup/Window/UnlockWithCoins"));
    ASSERT_TRUE(m.menu->ShopPanel->activeSelf());
    escape();
    EXPECT_FALSE(m.menu->ShopPanel->activeSelf());
    EXPECT_TRUE(m.menu->GrenadeUnlockPopup->activeSelf());
    EXPECT_EQ(m.menu->backBtnCounter, 2);
    escape();
    EXPECT_FALSE(m.menu->GrenadeUnlockPopup->activeSelf());
    EXPECT_EQ(m.menu->backBtnCounter, 2);

    // Then the pages.
    escape();
    EXPECT_EQ(m.menu->backBtnCounter, 1);
    EXPECT_TRUE(m.menu->WeaponSelection->activeSelf());
    escape();
    EXPECT_EQ(m.menu->backBtnCounter, 0);
    EXPECT_TRUE(m.menu->MainMenuPanel->activeSelf());
    EXPECT_TRUE(m.menu->ExitBtn->activeSelf());
    // Long enough for the team-match start requested earlier to show itself if it had survived the
    // Escape.
    m.g.runFor(11.0);
    EXPECT_EQ(Scenes::activeIndex(), 1);  // the dropped start loads nothing
}

TEST(MainMenuTeamMatch, TheMapButtonsChooseTheYardAndMarkIt) {
    OnModePage m;
    m.openModePage();
    ASSERT_TRUE(m.press(kModes + "TeamDeathmatchEntry"));
    // Joins the numbers of all marked yards into one string, so two marks at once would read 12
    // and fail, as would no mark at all.
    auto marked = [&] {
        std::string shown;
        for (int yard = 1; yard <= 3; ++yard)
            if (m.shown("MenuCanvas/TDM_Panel/Yard" + std::to_string(yard) + "/Chosen")) shown += std::to_string(yard);
        return shown;
    };
    EXPECT_EQ(marked(), "1");
    // Yard 1 is marked at the start, so it is pressed last, when it is a real change. The stored
    // map counts from 0: yard 3 is stored as 2.
    for (int yard : {3, 2, 1}) {
        ASSERT_TRUE(m.press("MenuCanvas/TDM_Panel/Yard" + std::to_string(yard)));
        EXPECT_EQ(CrossSceneState::current().teamMatchMap, yard - 1);
        EXPECT_EQ(marked(), std::to_string(yard));
    }
}

TEST(MainMenuName, TheFlagButtonOpensTheFlagListAndTheChosenFlagIsStoredWithTheName) {
    MenuScene m;
    SavedKeys::PlayerName.write("Ada");
    m.open();
    auto* menu = m.find<MainMenuController>();
    // Refers to the roster's own list, which works because the roster is not destroyed during this
    // test.
    const std::vector<Picture>& flags = menu->tDMPlayersHandlerScript->FlagSprites;
    ASSERT_GT(flags.size(), 5u);
    const std::string popup = "MenuCanvas/PlayerNamePopup/";
    ASSERT_TRUE(m.press("MenuCanvas/TopBar/ChangeNameButton"));
    EXPECT_EQ(menu->TempFlagImage->picture, flags[0]);
    ASSERT_TRUE(m.press(popup + "Window/FlagButton"));
    ASSERT_TRUE(m.shown(popup + "FlagList"));
    ASSERT_TRUE(m.press(popup + "FlagList/Window/Flag5"));
    EXPECT_FALSE(m.shown(popup + "FlagList"));
    // Choosing a flag closes the list and changes only the preview and the cross-scene choice. The
    // saved key and the flag on the main page follow when the name is confirmed.
    EXPECT_EQ(CrossSceneState::current().flagChoice, 5);
    EXPECT_EQ(menu->TempFlagImage->picture, flags[5]);
    EXPECT_FALSE(SavedKeys::PlayerFlag.present());  // held until the name is applied
    ASSERT_TRUE(m.press(popup + "Window/ConfirmButton"));
    EXPECT_EQ(SavedKeys::PlayerFlag.read(), 5);
    EXPECT_EQ(menu->FlagImage->picture, flags[5]);
}

TEST(MainMenuLanguage, TheLanguageListOpensAndAChosenLanguageIsStoredInBothLists) {
    MenuScene m;
    SavedKeys::PlayerName.write("Ada");
    m.open();
    auto* menu = m.find<MainMenuController>();
    ASSERT_TRUE(m.press("MenuCanvas/MainMenuPanel/SettingsButton"));
    ASSERT_TRUE(m.press("MenuCanvas/Settings/Window/LanguageButton"));
    ASSERT_TRUE(m.shown("MenuCanvas/PlayerLanguagePopup"));
    // By finger: the list, then its fourth option.
    PointerRouter& fingers = PointerRouter::current();
    // The same size is passed to the layout calls below, so the computed centres land on the right
    // controls.
    fingers.setScreen(1280, 720);
    // Finger 0 goes down and up at one point, which makes a tap and not a drag, and the frame
    // afterwards lets the menu react.
    auto tap = [&](float x, float y) {
        fingers.fingerDown(0, x, y);
        fingers.fingerUp(0, x, y);
        m.g.frame();
    };
    const UiLayout closed = layoutUi(m.g.scene(), 1280, 720);
    const UiNode* list = nullptr;
    // Finds the drop-down's place by object identity. The pointer refers into closed.nodes, so
    // that layout must stay alive while the pointer is used.
    for (const UiNode& n : closed.nodes)
        if (n.object == &menu->LanguageDropDown1->object()) list = &n;
    ASSERT_NE(list, nullptr);
    tap(list->rect.centreX(), list->rect.centreY());
    ASSERT_TRUE(menu->LanguageDropDown1->expanded());
    // The option rows exist only while the list is expanded, so the layout is computed again. Row
    // 3 is the fourth option, and its position becomes the stored value.
    const UiLayout open = layoutUi(m.g.scene(), 1280, 720);
    ASSERT_EQ(open.optionLists.size(), 1u);
    ASSERT_EQ(open.optionLists[0].rows.size(), 5u);
    const PixelRect deutsch = open.optionLists[0].rows[3];
    tap(deutsch.centreX(), deutsch.centreY());
    EXPECT_FALSE(menu->LanguageDropDown1->expanded());
    EXPECT_EQ(menu->LanguageDropDown1->captionText(), "Deutsch");
    EXPECT_EQ(SavedKeys::SelectedLanguage_Cus.read(), 3);
    // The second language list must follow a choice made in the first one.
    EXPECT_EQ(menu->LanguageDropDown2->value(), 3);
}

// The settings restore their switches before the first frame, so opening the
// panel changes nothing, and the music keeps what the main page's switch says.
TEST(MainMenuAudio, TheSettingsPanelRestoresItsSwitchesBeforeTheFirstFrameAndOpeningItKeepsTheMusic) {
    struct Case {
        bool musicMuteStored;
        bool muteOnTheMainPage;
        float volume;  // before and after the panel opens
    };
    // An unmuted start plays at 0.4. Music muted either by the stored key or by the main page's
    // switch must still be at 0 after the settings panel has opened and run a frame.
    for (const Case& c : {Case{false, false, 0.4f}, Case{false, true, 0.0f}, Case{true, false, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.musicMuteStored) + std::to_string(c.muteOnTheMainPage));
        MenuScene m;
        if (c.musicMuteStored) SavedKeys::IsMusicMute.write(1);
        m.open();
        auto* menu = m.find<MainMenuController>();
        if (c.muteOnTheMainPage) {
            ASSERT_TRUE(m.press("MenuCanvas/MainMenuPanel/MusicSwitch"));
        }
        EXPECT_FLOAT_EQ(menu->BGMusicSource->volume(), c.volume);
        ASSERT_TRUE(m.press("MenuCanvas/MainMenuPanel/SettingsButton"));
        m.g.frame();
        EXPECT_FLOAT_EQ(menu->BGMusicSource->volume(), c.volume);
    }

    // Stored off, the panel shows off before it was ever opened.
    MenuScene m;
    // For these keys 1 means off, so isMusic and vibration are true when their switches are off.
    SavedKeys::Sound.write(1);
    SavedKeys::Music.write(1);
    SavedKeys::Vibration.write(1);
    m.open();
    auto* settings = m.find<GameSettings>();
    // The panel has not been shown yet, so the states checked below must have been restored while
    // it was hidden.
    EXPECT_FALSE(m.shown("MenuCanvas/Settings"));
    EXPECT_TRUE(settings->isMusic);
    EXPECT_TRUE(settings->vibration);
    EXPECT_FLOAT_EQ(settings->ButtonAudioSource->volume(), 0.0f);
    EXPECT_TRUE(settings->SoundOff->activeSelf());
    EXPECT_FALSE(settings->SoundOn->activeSelf());
    EXPECT_FALSE(settings->MusicTickSign->activeSelf());
    EXPECT_EQ(engine::Shared::get<GameSettings>(), settings);
}
