/*
 * Drives the menu's question dialog, its links and its statistics strip in a whole menu scene, and
 * judges them by what a player would notice: texts, visible panels, addresses opened and a
 * requested quit. A test builds the scene, writes any saved values the menu must find, opens it,
 * and only then presses buttons or calls the managers directly. Opened addresses are read from the
 * application's own list, which grows in order, so some checks compare the whole list and later
 * ones just its last entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/crossscenestate.h"
#include "game/core/savedkeys.h"
#include "game/menus/mainmenucontroller.h"
#include "game/menus/menumanager.h"
#include "game/menus/popupmanager.h"
#include "support/menuscene.h"

using namespace engine;
using testing_support::MenuScene;

namespace {

// The first address is a base: the rate link is expected as this text plus "?id=com.studio.fps",
// so it must carry no query of its own. The other three are expected to open exactly as written
// here.
const std::vector<FieldOverride> kLinks{{"MenuManager", "storeDetailsAddress", "https://store.test/details"},
                                        {"PopUpManager", "moreGamesLink", "https://store.test/studio"},
                                        {"PopUpManager", "privacyPolicyLink", "http://studio.test/privacy"},
                                        {"PopUpManager", "otherGameLink", "https://store.test/details?id=other.game"}};

// A menu scene with the test links in place. The pointer p stays null until openMenu has run, so
// nothing may go through it earlier.
struct PopUps : MenuScene {
    PopUps() : MenuScene(kLinks) {}
    PopUpManager* p = nullptr;
    // The manager is looked up only after open(), once the scene that holds it exists. It returns
    // void because gtest's ASSERT macros need that.
    void openMenu() {
        open();
        p = engine::Shared::get<PopUpManager>();
        ASSERT_NE(p, nullptr);
    }
    // The dialog is the first child of the manager's object. That child's own active flag is read,
    // so the manager itself can stay active while the dialog is hidden.
    bool dialogShown() const { return p->transform().child(0)->object().activeSelf(); }
    const std::vector<std::string>& opened() const { return App::openedURLs(); }
};

}  // namespace

TEST(PopUps, EachQuestionSetsItsTextsAndEachYesFiresOnce) {
    struct Case {
        const char* button;
        const char* heading;
        const char* description;
        const char* opens;
    };
    // A new scene is built for each case, since the check on opened addresses compares the whole
    // list with a single entry.
    for (const Case& c : std::vector<Case>{
             {"Rate", "RATE US", "DO YOU WANT TO RATE THIS GAME?", "https://store.test/details?id=com.studio.fps"},
             {"More", "MORE GAMES", "DO YOU WANT TO VISIT OUR MORE GAMES", "https://store.test/studio"},
             {"Privacy", "PRIVACY POLICY", "DO YOU WANT TO VISIT OUR PRIVACY POLICY?", "http://studio.test/privacy"}}) {
        SCOPED_TRACE(c.button);
        PopUps m;
        m.openMenu();
        // One side is made a std::string so that the characters are compared; two plain char
        // pointers would compare addresses.
        Button* question = c.button == std::string("Rate")   ? m.p->rateButton.get()
                           : c.button == std::string("More") ? m.p->moreButton.get()
                                                             : m.p->privacyButton.get();
        ASSERT_TRUE(question->click());
        EXPECT_TRUE(m.dialogShown());
        EXPECT_EQ(m.p->heading->text, c.heading);
        EXPECT_EQ(m.p->description->text, c.description);
        ASSERT_TRUE(m.p->yes->click());
        EXPECT_FALSE(m.dialogShown());
        ASSERT_EQ(m.opened(), std::vector<std::string>{c.opens});
        // The dialog closed and its yes lost its listeners: a second press opens nothing.
        m.p->transform().child(0)->object().setActive(true);
        // The dialog was shown again by hand, so a hidden button can't be the reason nothing
        // opens. The click's result is ignored; the count of addresses decides.
        m.p->yes->click();
        EXPECT_EQ(m.opened().size(), 1u);
    }
}

// The settings carry the links that need no question: this game's store page and the maker's other game.
TEST(PopUps, TheSettingsOpenTheRateAndOtherGameLinks) {
    PopUps m;
    m.openMenu();
    ASSERT_TRUE(m.press("MenuCanvas/MainMenuPanel/SettingsButton"));
    ASSERT_TRUE(m.press("MenuCanvas/Settings/Window/RateUsButton"));
    ASSERT_TRUE(m.press("MenuCanvas/Settings/Window/OtherGameButton"));
    EXPECT_EQ(m.opened(), (std::vector<std::string>{"https://store.test/details?id=com.studio.fps",
                                                    "https://store.test/details?id=other.game"}));
}

// Asks a second question while the first is unanswered. The new listeners must replace the old
// ones: if they piled up, one yes would open both the store page and the studio page.
TEST(PopUps, MoreAfterRateRebindsBothAnswers) {
    PopUps m;
    m.openMenu();
    m.p->onMainButtonClicked("Rate");
    m.p->onMainButtonClicked("More");
    EXPECT_EQ(m.p->heading->text, "MORE GAMES");
    EXPECT_EQ(m.p->yes->listenerCount(), 1u);
    EXPECT_EQ(m.p->no->listenerCount(), 1u);
    m.p->yes->click();
    EXPECT_EQ(m.opened(), std::vector<std::string>{"https://store.test/studio"});
    // Declining must close the dialog without requesting a quit, which is why the quit flag is
    // checked before "ExitYes" is sent.
    m.p->onMainButtonClicked("Exit");
    EXPECT_EQ(m.p->heading->text, "EXIT GAME");
    m.p->no->click();
    EXPECT_FALSE(m.dialogShown());
    EXPECT_FALSE(m.g.engine().quitRequested());
    m.p->onMainButtonClicked("rate");  // commands are case-sensitive
    EXPECT_FALSE(m.dialogShown());
    // This command quits directly, with no dialog open and no press of yes.
    m.p->onMainButtonClicked("ExitYes");
    EXPECT_TRUE(m.g.engine().quitRequested());
}

TEST(PopUps, TheMenuExitButtonAsksFirst) {
    PopUps m;
    m.openMenu();
    ASSERT_TRUE(m.find<MainMenuController>()->ExitBtn->getComponent<Button>()->click());
    EXPECT_TRUE(m.dialogShown());
    EXPECT_EQ(m.p->heading->text, "EXIT GAME");
    EXPECT_FALSE(m.g.engine().quitRequested());
}

TEST(PopUps, OnlyWebAddressesOpen) {
    PopUps m;
    m.openMenu();
    // The refused address leaves one log line and no entry in the list, so the https address that
    // follows is the only one there.
    m.find<MenuManager>()->ApplicationLink("file:///etc/passwd");
    m.find<MenuManager>()->ApplicationLink("https://studio.test/news");
    EXPECT_EQ(m.opened(), std::vector<std::string>{"https://studio.test/news"});
    EXPECT_EQ(m.g.log().count("only http and https addresses open"), 1);
    m.find<MenuManager>()->RateUsLink();
    EXPECT_EQ(m.opened().back(), "https://store.test/details?id=com.studio.fps");
    m.p->newGame();
    EXPECT_EQ(m.opened().back(), "https://store.test/details?id=other.game");
}

// The question depends on the saved level count at the moment the menu opens. Two completed levels
// ask nothing, three ask and set the first flag, and seven ask a single time yet set both flags,
// so the question for three can't follow later.
TEST(PopUps, TheRateQuestionOpensByItselfOnceAfterThreeAndAfterSevenCompletedLevels) {
    struct Case {
        int completed;
        bool asks;
        int three;
        int seven;
    };
    for (const Case& c : std::vector<Case>{{2, false, 0, 0}, {3, true, 1, 0}, {7, true, 1, 1}}) {
        SCOPED_TRACE(c.completed);
        PopUps m;
        // Must be written before openMenu, because opening the menu is what triggers the question.
        SavedKeys::LevelUnlock.write(c.completed);
        m.openMenu();
        EXPECT_EQ(m.dialogShown(), c.asks);
        if (c.asks) {
            EXPECT_EQ(m.p->heading->text, "RATE US");
        }
        EXPECT_EQ(SavedKeys::three.read(), c.three);
        EXPECT_EQ(SavedKeys::seven.read(), c.seven);
        m.open();  // asked once only
        // Looked up again because the menu was opened a second time, while p was set at the first
        // opening.
        EXPECT_FALSE(engine::Shared::get<PopUpManager>()->transform().child(0)->object().activeSelf());
    }
}

// The saved values are written before the scene opens, and the strip's texts are then compared
// with them. The percentage is stored as the bare number 75 and gains its sign only in the text.
TEST(StatisticsStrip, ShowsTheShopWalletAndTheTeamMatchStatistics) {
    MenuScene m;
    SavedKeys::NumberOfCoins.write(1250);
    SavedKeys::NumberOfDaimonds.write(12);
    SavedKeys::TotalKills.write(48);
    SavedKeys::TotalMatch.write(8);
    SavedKeys::WiningPercentage.write(75);
    m.open();
    auto* strip = m.find<MenuManager>();
    EXPECT_EQ(strip->coinsText->text, "1250");
    EXPECT_EQ(strip->diamondText->text, "12");
    EXPECT_EQ(strip->totalKills->text, "48");
    EXPECT_EQ(strip->totalMatches->text, "8");
    EXPECT_EQ(strip->winningPercentage->text, "75%");

    // The gold and gems panels take turns: showing gold hides gems, the back button returns to
    // gems, and the offer panel hides both.
    strip->GoldPanelShow();
    EXPECT_FALSE(strip->gemsPanel->activeSelf());
    EXPECT_TRUE(strip->goldPanel->activeSelf());
    strip->ShopBackButton();
    EXPECT_TRUE(strip->gemsPanel->activeSelf());
    EXPECT_FALSE(strip->goldPanel->activeSelf());
    strip->OfferPanelShow();
    EXPECT_FALSE(strip->gemsPanel->activeSelf());
    EXPECT_FALSE(strip->goldPanel->activeSelf());
    // The chosen index is kept in the state shared between scenes, where it is read back as the
    // team match map.
    strip->ModeSelection(2);
    EXPECT_EQ(CrossSceneState::current().teamMatchMap, 2);
}
