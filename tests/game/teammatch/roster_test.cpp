/*
 * Presses the menu roster's buttons and reset call, then checks the drawn teams, the pace of the
 * panel, the scene that loads and what is left in the saved keys, the scene state and the log. The
 * fixture's cases load a fresh "MainMenu" scene with a roster whose bots carry their table index
 * as identifier, so team membership can be read straight from the numbers. Time moves only as the
 * test runs frames, which lets waits of several seconds be bracketed closely. The one case outside
 * the fixture opens a menu scene with overridden team sizes instead.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audiosource.h"
#include "engine/loop/engine.h"
#include "engine/scenes/scenedirector.h"
#include "engine/time/time.h"
#include "game/core/crossscenestate.h"
#include "game/core/menulinks.h"
#include "game/core/savedkeys.h"
#include "game/menus/mainmenucontroller.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "packages/services/analyticsservice.h"
#include "rosterfixture.h"
#include "support/menuscene.h"
#include "support/testgame.h"

using namespace engine;
using rosterfixture::addRoster;
using testing_support::TestGame;

namespace {

class Roster : public ::testing::Test {
protected:
    // Both match scenes are registered before a menu opens, because the start buttons end in
    // loading one of them and the tests tell them apart by scene name.
    void SetUp() override {
        g.engine().director().add(4, "Gameplay 1", nullptr);
        g.engine().director().add(5, "GrenadeMatch", nullptr);
    }
    // A menu scene holding only the roster (and whatever `more` adds).
    TDMPlayersHandlerScript* menuWithRoster(int bots, int teamA = 4, std::function<void()> more = {}) {
        // The pointer is set while the scene is being built, and `more` runs after the roster
        // exists. A second call replaces the scene and destroys the first roster, so a pointer
        // from an earlier call must not be used after it.
        TDMPlayersHandlerScript* r = nullptr;
        g.loadScene(1, "MainMenu", [&](Scene&) {
            r = addRoster(bots, teamA);
            if (more) more();
        });
        g.frame();
        return r;
    }
    // Keeps the team's order, so index 0 can still be compared with the player's place.
    static std::vector<int> ids(const std::vector<PlayerInfoPtr>& team) {
        std::vector<int> out;
        for (const auto& p : team) out.push_back(p->playerID);
        return out;
    }

    TestGame g;
};

}  // namespace

// With eight bots the halves are 0 to 3 and 4 to 7. Team A is the player and three of the lower
// four, so one bot of that half is left out of each draw, while team B uses up its whole half. The
// draw is repeated because a single one could come out right by luck.
TEST_F(Roster, DrawPutsThePlayerFirstAndTakesEachHalfOfTheTableForOneTeam) {
    TDMPlayersHandlerScript* r = menuWithRoster(8, 4);
    for (int press = 0; press < 20; ++press) {
        r->Reset_Teams();
        const std::vector<int> a = ids(r->TeamAPlayers);
        const std::vector<int> b = ids(r->TeamBPlayers);
        ASSERT_EQ(a.size(), 4u);
        ASSERT_EQ(b.size(), 4u);
        EXPECT_EQ(r->TeamAPlayers[0], r->myInfo);
        // Starts past index 0, since the player's identifier 100 is outside the range checked
        // below. A bot drawn twice would shrink the set to fewer than three.
        const std::set<int> bots(a.begin() + 1, a.end());
        EXPECT_EQ(bots.size(), 3u);
        for (int id : bots) EXPECT_TRUE(id >= 0 && id <= 3) << id;
        EXPECT_EQ(std::set<int>(b.begin(), b.end()), (std::set<int>{4, 5, 6, 7}));
    }
}

TEST_F(Roster, ATableTooShortForTheTeamsGivesShortTeamsInsteadOfHanging) {
    // Two bots: one for each half, where team A wants three and team B four.
    TDMPlayersHandlerScript* r = menuWithRoster(2, 4);
    r->Reset_Teams();
    EXPECT_EQ(ids(r->TeamAPlayers), (std::vector<int>{rosterfixture::kPlayerID, 0}));
    EXPECT_EQ(ids(r->TeamBPlayers), (std::vector<int>{1}));
    EXPECT_TRUE(g.log().contains("Team A has 1 of 3 bots"));
    EXPECT_TRUE(g.log().contains("Team B has 1 of 4 bots"));

    // An empty table still gives team A one entry, because the player's profile is the roster's
    // own and does not come from the table.
    TDMPlayersHandlerScript* none = menuWithRoster(0, 4);
    none->Reset_Teams();
    EXPECT_EQ(ids(none->TeamAPlayers), (std::vector<int>{rosterfixture::kPlayerID}));
    EXPECT_TRUE(none->TeamBPlayers.empty());
}

TEST_F(Roster, EachPressTogglesTheTeamsArrangement) {
    TDMPlayersHandlerScript* r = menuWithRoster(8);
    r->BtnStartOnClick();
    const int first = SavedKeys::TeamsArrangement.read();
    r->BtnStartOnClick();
    const int second = SavedKeys::TeamsArrangement.read();
    // The sum holds for 0 then 1 as well as for 1 then 0, so the test does not depend on the
    // arrangement stored beforehand.
    EXPECT_EQ(first + second, 1) << first << " then " << second;
}

TEST_F(Roster, OnlyTheGrenadeButtonOpensTheTeamMatchPage) {
    MainMenuController* menu = nullptr;
    SceneObject* panel = nullptr;
    // The panel starts hidden so that finding it active later can only come from a press.
    TDMPlayersHandlerScript* r = menuWithRoster(8, 4, [&] {
        menu = createObject("Menu")->addComponent<MainMenuController>();
        panel = createObject("TDM_Panel");
        panel->setActive(false);
        menu->TDM_Panel = panel;
    });
    // The plain start goes first: the counter and the panel must still be untouched after it,
    // which could not be seen once the grenade button had changed both.
    r->BtnStartOnClick();
    EXPECT_EQ(menu->backBtnCounter, 0);
    EXPECT_FALSE(panel->activeSelf());
    r->BtnStartOnClick_GrenadeMode();
    EXPECT_EQ(menu->backBtnCounter, 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(r->tempselectedmode, 2);
}

TEST_F(Roster, SlotsAreRevealedOnRealTimeWhateverTheTimeScale) {
    TDMPlayersHandlerScript* r = menuWithRoster(8);
    // At scale 0 a wait on scaled time would not end, so slots that still appear must be counting
    // real time.
    Time::setTimeScale(0.0f);
    r->BtnStartOnClick();
    const double pressed = Time::realtimeSinceStartup();
    // Returns the real time from the press to the moment the slot is seen active. Slots have to be
    // asked for in the order they appear: asking for team A's at 1.0 s first would make team B's
    // 0.7 s slot measure as late as 1.0 s.
    auto shownAt = [&](const Ref<SceneObject>& slot) {
        EXPECT_TRUE(g.runUntil([&] { return slot->activeSelf(); }, 3.0));
        return Time::realtimeSinceStartup() - pressed;
    };
    const double firstB = shownAt(r->teamBPlayerDataHolder[0]);
    const double firstA = shownAt(r->teamAPlayerDataHolder[0]);
    EXPECT_NEAR(firstB, 0.7, 0.05);
    EXPECT_NEAR(firstA, 1.0, 0.05);
    // The slot shows its profile; the player's carries the stored flag.
    SavedKeys::PlayerFlag.write(1);
    // The stored flag is an index into this list, so 1 picks the second picture.
    r->FlagSprites = {Picture("flag a"), Picture("flag b")};
    r->BtnStartOnClick();
    ASSERT_TRUE(g.runUntil([&] { return r->teamAPlayerDataHolder[0]->activeSelf(); }, 3.0));
    EXPECT_EQ(r->myInfo->countryFlag, Picture("flag b"));
    // The button of the mode pressed comes back after the last team-B slot.
    EXPECT_FALSE(r->btnStart->activeSelf());
    EXPECT_TRUE(g.runUntil([&] { return r->btnStart->activeSelf(); }, 3.0));
    EXPECT_FALSE(r->btnStart_GrenadeMode->activeSelf());
}

// The first press is cancelled at 9 s and watched until 14 s, well past the moment the load was
// due. The second press then shows that a cancelled start does not block a new one.
TEST_F(Roster, TheMatchLoadsTenSecondsAfterThePressUnlessThePlayerBacksOut) {
    TDMPlayersHandlerScript* r = menuWithRoster(8);
    r->BtnStartOnClick();
    g.runFor(9.0);
    r->GameStartBack();
    g.runFor(5.0);
    EXPECT_EQ(g.scene().name(), "MainMenu");
    EXPECT_TRUE(r->btnStart->activeSelf() && r->btnStart_GrenadeMode->activeSelf());

    r->BtnStartOnClick();
    g.runFor(9.5);
    EXPECT_EQ(g.scene().name(), "MainMenu");
    ASSERT_TRUE(g.runUntil([&] { return g.scene().name() == "Gameplay 1"; }, 2.0));
    EXPECT_EQ(CrossSceneState::current().menuMode, 2);
    const auto events = g.engine().system<services::AnalyticsService>().events();
    // Both presses are counted, the one that was backed out of included.
    EXPECT_EQ(std::count(events.begin(), events.end(), "TDM_Mode_Selected"), 2);
}

TEST_F(Roster, TheGrenadeStartLoadsTheGrenadeMatch) {
    TDMPlayersHandlerScript* r = menuWithRoster(8);
    r->BtnStartOnClick_GrenadeMode();
    ASSERT_TRUE(g.runUntil([&] { return g.scene().name() == "GrenadeMatch"; }, 12.0));
    EXPECT_EQ(CrossSceneState::current().menuMode, 3);
}

// The first menu finds no name and stores the default. "Ace" has to be written before the second
// menu loads, because that roster takes its name from the saved key on starting and copies it to
// the player's profile.
TEST_F(Roster, AStoredNameSurvivesANewRosterAndAMissingOneGetsTheDefault) {
    menuWithRoster(8);
    EXPECT_EQ(SavedKeys::PlayerName.read(), "『47』乛Vornik");
    SavedKeys::PlayerName.write("Ace");
    TDMPlayersHandlerScript* r = menuWithRoster(8);
    EXPECT_EQ(SavedKeys::PlayerName.read(), "Ace");
    EXPECT_EQ(r->ownPlayerName, "Ace");
    EXPECT_EQ(r->myInfo->playerName, "Ace");
}

TEST_F(Roster, ANewMenuRosterReplacesOneKeptFromAnEarlierVisit) {
    TDMPlayersHandlerScript* first = menuWithRoster(8);
    // A Ref turns false once its object is destroyed, which the raw pointer could not tell.
    Ref<TDMPlayersHandlerScript> kept = first;
    TDMPlayersHandlerScript* second = menuWithRoster(8);
    EXPECT_FALSE(kept);
    EXPECT_EQ(g.scene().findObjectOfType<TDMPlayersHandlerScript>(true), second);
}

TEST_F(Roster, ADeathMakesTheProfileStrongerUpToItsLimit) {
    struct Case {
        float health;
        float grownHealth;
        float damage;
        float grownDamage;
    };
    // Growth is 15 percent: 50 becomes 57.5 and 3 becomes 3.45. The limit is compared with the
    // value before it grows, so 90 and 10 still rise to 103.5 and 11.5, while 90.5 and 10.5 stay
    // as they are.
    const Case cases[] = {{50, 57.5f, 3, 3.45f}, {90, 103.5f, 10, 11.5f}, {90.5f, 90.5f, 10.5f, 10.5f}};
    for (const Case& c : cases) {
        TDMPlayersHandlerScript* r = menuWithRoster(8);
        r->Reset_Teams();
        // Entry 0 is the player, so the first bot is entry 1.
        PlayerInfo& bot = *r->TeamAPlayers[1];
        bot.botsMaxHealth = c.health;
        bot.botsMaxDamage = c.damage;
        r->AddDeathForPlayer(bot);
        EXPECT_FLOAT_EQ(bot.botsMaxHealth, c.grownHealth) << c.health;
        EXPECT_FLOAT_EQ(bot.botsMaxDamage, c.grownDamage) << c.damage;
        EXPECT_EQ(bot.playerDeaths, 1);
        EXPECT_TRUE(bot.isDead);
    }
}

TEST_F(Roster, AnEnemyDeathIsCountedOnTheTableEntryOfItsIdentifier) {
    TDMPlayersHandlerScript* r = menuWithRoster(8);
    r->Reset_Teams();
    // A profile of its own that shares only the identifier 5 with the table: the death must land
    // on the table's entry and leave the object passed in unchanged.
    PlayerInfo stranger(5, "Stranger");
    r->AddDeathForEnemy(stranger);
    EXPECT_EQ(r->BOTS[5]->playerDeaths, 1);
    EXPECT_TRUE(r->BOTS[5]->isDead);
    EXPECT_EQ(stranger.playerDeaths, 0);

    // No table entry has identifier 42, so both calls find nothing to count on and report it in
    // the log.
    PlayerInfo missing(42, "Ghost");
    r->AddDeathForEnemy(missing);
    r->AddKillForEnemy(missing);
    EXPECT_TRUE(g.log().contains("Ghost Death Enemy Player info not found!!"));
    EXPECT_TRUE(g.log().contains("Ghost Kill Enemy Player info not found!!"));
}

TEST(RosterFromOutside, TeamSizesTheBotTableCannotFillAreRefused) {
    // The shipped table has 16 bots: team A is the player and up to 8 of them, team B up to 8.
    struct Case {
        const char* a;
        const char* b;
        int wantA;
        int wantB;
        int refused;
    };
    // Nine for team A is the player and eight bots, the most a half can give; ten would need nine
    // bots. A refused size falls back to 5 for team A and 4 for team B, with one log line for
    // each. Zero is refused for team A, which has to hold the player, but accepted for team B.
    for (const Case& c : {Case{"3", "2", 3, 2, 0}, Case{"9", "8", 9, 8, 0}, Case{"10", "9", 5, 4, 2},
                          Case{"2147483647", "-1", 5, 4, 2}, Case{"0", "0", 5, 0, 1}}) {
        SCOPED_TRACE(std::string(c.a) + " and " + c.b);
        testing_support::MenuScene menu(
            {{"TDMPlayersHandlerScript", "playerInTeamA", c.a}, {"TDMPlayersHandlerScript", "playerInTeamB", c.b}});
        menu.open();
        auto* roster = menu.find<TDMPlayersHandlerScript>();
        ASSERT_NE(roster, nullptr);
        EXPECT_EQ(roster->playerInTeamA, c.wantA);
        EXPECT_EQ(roster->playerInTeamB, c.wantB);
        EXPECT_EQ(menu.g.log().count("does not fit"), c.refused);
        // The draw shows that the size kept, whether given or fallen back to, can really be filled
        // from the table.
        roster->Reset_Teams();
        EXPECT_EQ(static_cast<int>(roster->TeamAPlayers.size()), c.wantA);
    }
}

// The start pauses the menu music for 3 s; backing out within them brings it
// back rather than leaving the menu silent.
TEST_F(Roster, TheMusicPauseEndsAfterThreeSecondsOrWhenThePlayerBacksOut) {
    Ref<AudioSource> music;
    TDMPlayersHandlerScript* r = menuWithRoster(8, 4, [&] {
        SceneObject* o = createObject("Music");
        music = o->addComponent<AudioSource>();
        MenuLinks::offerMusic(*music, music);
    });
    r->BtnStartOnClick();
    EXPECT_FALSE(music->enabled());
    // 2.9 s and then 0.2 s more bracket the end of the pause at 3 s.
    g.runFor(2.9);
    EXPECT_FALSE(music->enabled());
    g.runFor(0.2);
    EXPECT_TRUE(music->enabled());

    // Ends the first start so that the second press begins a pause of its own. One second into it
    // the music is still off, and backing out must bring it back at once, with no further frame
    // run.
    r->GameStartBack();
    r->BtnStartOnClick();
    g.runFor(1.0);
    ASSERT_FALSE(music->enabled());
    r->GameStartBack();
    EXPECT_TRUE(music->enabled());
}
