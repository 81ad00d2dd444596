/*
 * Plays a team match from map layout through cut scene, count down and spawns to time over, and
 * checks the payout, the result tables and the kill lists. A test builds the match, runs a frame
 * so that it starts, then calls the match manager directly and moves time forward to see what
 * follows. Cases that loop over inputs make a new game and match for each, so saved counters start
 * afresh. Choices held in the saved keys or the cross-scene state are written after that game is
 * made and before the match is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/app/application.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/crossscenestate.h"
#include "game/core/savedkeys.h"
#include "game/teammatch/timer.h"
#include "matchfixture.h"
#include "packages/killfeed/localkillentry.h"
#include "packages/killfeed/localkillindividual.h"
#include "packages/services/adsservice.h"
#include "packages/services/analyticsservice.h"
#include "support/batchwatchingstore.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

class MatchFlow : public ::testing::Test {
protected:
    // The analytics events sent so far, oldest first, so back() is the latest.
    std::vector<std::string> events() { return g.engine().system<services::AnalyticsService>().events(); }
    // Text of one column of a result row, the column being the child's index. That child must
    // carry a Text, as the component is used without a check.
    static std::string rowText(const Ref<SceneObject>& row, int child) {
        return row->transform().child(child)->object().getComponent<Text>()->text;
    }

    // The order of these two matters: the match is made on the game, so the game has to be
    // constructed first and destroyed last. The first argument is the random seed, fixed so that
    // runs repeat.
    TestGame g{1, 20.0};
    matchfixture::Match match{g};
};

}  // namespace

TEST_F(MatchFlow, TheMenuMapChoiceLaysOutThatMapWithItsSky) {
    struct Case {
        int map;
        const char* sky;
    };
    for (const Case c : {Case{0, "day"}, Case{1, "night"}, Case{2, "day"}}) {
        TestGame fresh{1, 20.0};
        matchfixture::Match m{fresh};
        // The choice is read when the match starts, so it is set before the build.
        CrossSceneState::current().teamMatchMap = c.map;
        m.build();
        fresh.frame();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.maps[k]->activeSelf(), k == c.map) << c.map;
        EXPECT_EQ(fresh.scene().skybox, c.sky);
        using List = std::vector<Ref<Transform>>;
        // Indexed by the map number, these give the lists the match should have taken over. The
        // points are compared by identity, so equal positions on another map would not pass.
        const List* players[] = {&m.gm->playerSpawnsMap1, &m.gm->playerSpawnsMap2, &m.gm->playerSpawnsMap3};
        const List* enemies[] = {&m.gm->enemySpawnsMap1, &m.gm->enemySpawnsMap2, &m.gm->enemySpawnsMap3};
        const List* friends[] = {&m.gm->friendSpawnsMap1, &m.gm->friendSpawnsMap2, &m.gm->friendSpawnsMap3};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(m.m->PlayerSpawningPos[i].get(), (*players[c.map])[i].get()) << c.map;
            EXPECT_EQ(m.m->spawnPositionsEnemy[i].get(), (*enemies[c.map])[i].get()) << c.map;
            EXPECT_EQ(m.m->spawnPositionsFriend[i].get(), (*friends[c.map])[i].get()) << c.map;
        }
        EXPECT_TRUE(fresh.log().contains(std::to_string(c.map) + " This Mode Active"));
    }
    // One past the last map. Nothing is laid out then, which shows in two maps being active
    // together: a valid choice leaves exactly one.
    CrossSceneState::current().teamMatchMap = 3;
    match.build();
    g.frame();
    EXPECT_TRUE(g.log().contains("3 This index Out of Range"));
    EXPECT_TRUE(match.maps[0]->activeSelf() && match.maps[1]->activeSelf());
}

TEST_F(MatchFlow, CutSceneThenCountDownThenBothTeamsSpawn) {
    match.build();
    g.frame();
    EXPECT_FALSE(match.hud->activeSelf());
    EXPECT_EQ(events(), (std::vector<std::string>{"TDM_Match_Start"}));
    // 13.9 s and 0.2 s more bracket the end of the cut scene at 14 s.
    g.runFor(13.9);
    EXPECT_FALSE(match.countDown->activeSelf());
    g.runFor(0.2);
    EXPECT_TRUE(match.countDown->activeSelf());
    // 5, 4, 3, 2, 1 for 1.1 s each, then 0 for 1.5 s.
    g.runFor(6.8);
    // The count starts at 14 s and reaches 0 after 5 × 1.1 = 5.5 s, at 19.5 s. The clock here is
    // at 20.9 s, just before the 0 ends at 21 s, and no bot may be in the match yet.
    EXPECT_EQ(match.m->countDownText->text, "0");
    EXPECT_EQ(match.botsPlaying(*match.roster->BOTS[4]), 0);
    g.runFor(0.3);
    EXPECT_FALSE(match.countDown->activeSelf());
    EXPECT_TRUE(match.hud->activeSelf());
    g.runFor(0.5);
    for (const auto& p : match.roster->TeamBPlayers) EXPECT_EQ(match.botsPlaying(*p), 1) << p->playerName;
    // Starts at 1 because entry 0 of team A is the player, who is played by the rig and must have
    // no bot.
    for (size_t i = 1; i < match.roster->TeamAPlayers.size(); ++i)
        EXPECT_EQ(match.botsPlaying(*match.roster->TeamAPlayers[i]), 1) << i;
    EXPECT_EQ(match.botsPlaying(*match.roster->myInfo), 0);
}

TEST_F(MatchFlow, PauseHoldsTheCountDownAndResumeGoesOn) {
    match.build();
    g.frame();
    // Makes this the count of a respawn instead of the match's first one. It is set before the
    // start of the count, which chooses the heading.
    match.m->IsCountDownOnGameStart = false;
    match.m->CountDownHeadingText = matchfixture::text("CountDownHeading");
    match.m->CountDown_Start();
    EXPECT_EQ(match.m->CountDownHeadingText->text, "Player Respawning...");
    // The 5 lasts 1.1 s, so at 1.5 s the 4 has been up for 0.4 s.
    g.runFor(1.5);
    ASSERT_EQ(match.m->countDownText->text, "4");
    match.m->OnPauseClick();
    // Long enough for the rest of the numbers to pass if the pause did not hold them.
    g.runFor(5.0);
    EXPECT_EQ(match.m->countDownText->text, "4");
    EXPECT_FALSE(match.hud->activeSelf());
    match.m->Resume();
    // The 4 had about 0.7 s left when paused, so 1 s is enough to reach the 3. If resuming gave
    // the 4 its full 1.1 s again, it would still be showing.
    g.runFor(1.0);
    EXPECT_EQ(match.m->countDownText->text, "3");
    EXPECT_TRUE(match.hud->activeSelf());
}

TEST_F(MatchFlow, TheFriendlyBotThatReturnsFirstFollowsTheTeamsArrangement) {
    struct Case {
        int arrangement;
        size_t first;
    };
    // Three bots of team A can return, entries 1 to 3. Arrangement 0 brings in entry 3 first and
    // arrangement 1 brings in entry 1.
    for (const Case c : {Case{0, 3}, Case{1, 1}}) {
        TestGame fresh{1, 20.0};
        matchfixture::Match m{fresh};
        SavedKeys::TeamsArrangement.write(c.arrangement);
        m.build();
        fresh.frame();
        // One request brings in one bot, so the other two entries must still have none after the
        // spawn delay.
        m.m->SpawnFriendlyBot();
        fresh.runFor(2.5);
        for (size_t i = 1; i < 4; ++i)
            EXPECT_EQ(m.botsPlaying(*m.roster->TeamAPlayers[i]), i == c.first ? 1 : 0)
                << "arrangement " << c.arrangement << ", entry " << i;
    }
}

TEST_F(MatchFlow, OverlappingSpawnsNeverBringInOneProfileTwice) {
    match.build();
    g.frame();
    // A profile marked dead is one waiting to come back. Clearing the mark on the whole team
    // leaves entry 2 as the single candidate for all three requests.
    for (const auto& p : match.roster->TeamBPlayers) p->isDead = false;
    PlayerInfo& waiting = *match.roster->TeamBPlayers[2];
    waiting.isDead = true;
    // The three requests are made in the same frame, so each is still waiting out its delay when
    // the others begin. Whichever ends first takes the profile, and the rest must find nobody left
    // to bring in.
    for (int i = 0; i < 3; ++i) match.m->SpawnEnemyBots();
    g.runFor(3.0);
    EXPECT_EQ(match.botsPlaying(waiting), 1);
    EXPECT_FALSE(waiting.isDead);
    // The bot starts as its profile: its name and strength.
    TdmAI* ai = g.scene().findObjectOfType<TdmAI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->object().name, waiting.playerName);
    EXPECT_EQ(ai->getComponent<CharacterName>()->Name, waiting.playerName);
    EXPECT_FLOAT_EQ(ai->getComponent<enemyai::CharacterDamage>()->hitPoints, waiting.botsMaxHealth);
}

TEST_F(MatchFlow, ACrowdedSpawnPointWaitsUntilItIsClear) {
    SceneObject* crowd = nullptr;
    match.build([&] {
        // Something walking near every enemy spawn point.
        crowd = createObject("Crowd");
        crowd->layer = LayerMask::kIgnoreRaycastLayer;
        // The box is 80 wide around x = 30 and 2 deep around z = 40, so it covers x from -10 to 70
        // and z from 39 to 41.
        crowd->transform().setPosition({30, 0, 40});
        crowd->addComponent<BoxCollider>()->setSize({80, 2, 2});
    });
    g.frame();
    match.m->SpawnEnemyBots();
    // Twice the 2.5 s after which other tests here find a bot in place, so the delay alone cannot
    // explain the empty spawn.
    g.runFor(5.0);
    EXPECT_EQ(match.botsPlaying(*match.roster->TeamBPlayers[0]), 0);
    // No new request is made after this: the waiting one has to notice by itself that the point is
    // clear.
    destroy(crowd);
    g.runFor(0.5);
    EXPECT_EQ(match.botsPlaying(*match.roster->TeamBPlayers[0]), 1);
}

TEST_F(MatchFlow, TimeOverDecidesPaysAndFreezes) {
    struct Case {
        const char* name;
        int mode;
        int ours, theirs;
        const char* result;
        int totalCoins, shopCoins, tdmWins, wins, losses;
    };
    // Shop coins are three for each point of the own side, won or lost: 120 points give 360 and 60
    // give 180. Total coins are paid for a win alone. A tie counts as a defeat, and the team match
    // win counter stays at 0 in mode 3 although the general win counter rises.
    const Case cases[] = {
        {"win", 2, 120, 50, "VICTORY", 12000, 360, 1, 1, 0},
        {"loss", 2, 120, 130, "DEFEAT", 0, 360, 0, 0, 1},
        {"tie", 2, 60, 60, "DEFEAT", 0, 180, 0, 0, 1},
        {"grenade win", 3, 120, 50, "VICTORY", 12000, 360, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame fresh{1, 20.0};
        matchfixture::Match m{fresh};
        // The mode decides which win counters move, and it is set before the match is built.
        CrossSceneState::current().menuMode = c.mode;
        m.build();
        fresh.frame();
        m.roster->myInfo->playerKills = 4;
        m.m->PlayerScore = c.ours;
        m.m->EnemiesScore = c.theirs;
        m.m->TimeOver();
        EXPECT_EQ(m.m->ResultText->text, c.result);
        EXPECT_EQ(SavedKeys::TotalCoins.read(), c.totalCoins);
        EXPECT_EQ(SavedKeys::NumberOfCoins.read(), c.shopCoins);
        EXPECT_EQ(SavedKeys::TDMWinCound.read(), c.tdmWins);
        EXPECT_EQ(SavedKeys::PlayerWinMatches.read(), c.wins);
        EXPECT_EQ(SavedKeys::PlayerLossMatches.read(), c.losses);
        // The diamonds are drawn at random, so only their range can be checked here.
        EXPECT_GE(SavedKeys::NumberOfDaimonds.read(), 5);
        EXPECT_LE(SavedKeys::NumberOfDaimonds.read(), 9);
        EXPECT_EQ(SavedKeys::TotalKills.read(), 4);
        EXPECT_EQ(SavedKeys::TotalMatch.read(), 1);
        const auto ev = fresh.engine().system<services::AnalyticsService>().events();
        EXPECT_EQ(ev.back(), c.wins ? "Player_Win_TDM_Match" : "Player_Losing_TDM_Match");
        // The result panel a second later, the advertisement and the freeze three seconds after.
        fresh.runFor(0.9);
        EXPECT_FALSE(m.result->activeSelf());
        fresh.runFor(0.2);
        EXPECT_TRUE(m.result->activeSelf());
        EXPECT_FALSE(m.player->activeSelf());
        fresh.runFor(3.0);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(services::AdsService::current().interstitialRequests(),
                  (std::vector<std::string>{"PlaceHolder_MainMenu"}));
    }
}

// Every match pays the shop wallet 5 to 9 diamonds; over enough seeds each
// amount, both ends included, comes up.
TEST(MatchReward, TheDiamondRewardDrawsFiveToNineInclusive) {
    std::set<int> seen;
    // A match pays once, so each draw needs a game of its own with another seed. The seeds are
    // fixed, which makes the amounts the same on every run.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TestGame fresh{seed, 20.0};
        matchfixture::Match m{fresh};
        m.build();
        fresh.frame();
        m.m->TimeOver();
        const int paid = SavedKeys::NumberOfDaimonds.read();
        EXPECT_GE(paid, 5) << "seed " << seed;
        EXPECT_LE(paid, 9) << "seed " << seed;
        seen.insert(paid);
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(MatchFlow, TheWinningPercentageIsWholePercentOfMatchesWon) {
    struct Case {
        int winsBefore, matchesBefore, percent;
    };
    // The match just won is counted on both sides before dividing: (0 + 1) of (2 + 1) is 33.3, cut
    // to 33, and (2 + 1) of (2 + 1) is 100.
    for (const Case c : {Case{0, 2, 33}, Case{2, 2, 100}}) {
        TestGame fresh{1, 20.0};
        matchfixture::Match m{fresh};
        SavedKeys::PlayerWinMatches.write(c.winsBefore);
        SavedKeys::TotalMatch.write(c.matchesBefore);
        m.build();
        fresh.frame();
        // The enemies' score is left as it starts, so ten points are enough to win.
        m.m->PlayerScore = 10;
        m.m->TimeOver();
        EXPECT_EQ(SavedKeys::WiningPercentage.read(), c.percent);
    }
}

// Saved counters at the limits of int (or edited below zero) stop there when a
// match pays out; none wraps round and no division by a count of zero happens.
TEST_F(MatchFlow, SavedCountersAtTheIntegerLimitsStopThere) {
    const int most = 2147483647;
    struct Case {
        int stored, matchesBefore, matchesAfter, percent;
    };
    // In the first case there is no room left: wins and matches both stay at the limit, which
    // makes 100 percent. In the second, -1 matches plus this one make 0, and the percentage must
    // come out as 0 instead of being divided by that count.
    for (const Case c : {Case{most, most, most, 100}, Case{most - 10, -1, 0, 0}}) {
        SCOPED_TRACE(c.stored);
        TestGame fresh{1, 20.0};
        matchfixture::Match m{fresh};
        for (const auto* key : {&SavedKeys::TotalCoins, &SavedKeys::NumberOfCoins, &SavedKeys::NumberOfDaimonds,
                                &SavedKeys::TotalKills, &SavedKeys::PlayerWinMatches, &SavedKeys::TDMWinCound})
            key->write(c.stored);
        SavedKeys::TotalMatch.write(c.matchesBefore);
        CrossSceneState::current().menuMode = 2;
        m.build();
        fresh.frame();
        // Forty kills are more than the 10 left below the limit in the second case; four would
        // have fitted.
        m.roster->myInfo->playerKills = 40;
        m.m->PlayerScore = 120;
        m.m->EnemiesScore = 50;
        m.m->TimeOver();
        // Each of these gains more than the 10 left below the limit.
        for (const auto* key : {&SavedKeys::TotalCoins, &SavedKeys::NumberOfCoins, &SavedKeys::TotalKills})
            EXPECT_EQ(key->read(), most) << key->text;
        // Checked for the first case only: five to nine diamonds or a single win still fit into
        // the 10 left in the second, so those counters would not reach the limit.
        if (c.stored == most) {
            for (const auto* key :
                 {&SavedKeys::NumberOfDaimonds, &SavedKeys::PlayerWinMatches, &SavedKeys::TDMWinCound})
                EXPECT_EQ(key->read(), most) << key->text;
        }
        EXPECT_EQ(SavedKeys::TotalMatch.read(), c.matchesAfter);
        EXPECT_EQ(SavedKeys::WiningPercentage.read(), c.percent);
    }
}

// A kill while the match pays out leaves every reward and statistic saved, or none.
TEST_F(MatchFlow, TheRewardsAndStatisticsOfAMatchAreSavedAsOneBatch) {
    // Both results are played because a win and a loss write different counters.
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        TestGame fresh{1, 20.0};
        auto owned = std::make_unique<testing_support::BatchWatchingStore>();
        // The engine takes ownership of the store in the next step, so a plain pointer is kept to
        // read its records. It is good only while this game lives.
        testing_support::BatchWatchingStore* store = owned.get();
        fresh.engine().setStore(std::move(owned));
        matchfixture::Match m{fresh};
        CrossSceneState::current().menuMode = 2;
        m.build();
        fresh.frame();
        m.m->PlayerScore = won ? 120 : 10;
        m.m->EnemiesScore = 50;
        // Drops what building and starting the match wrote, so the records hold the writes of the
        // time over alone.
        store->written.clear();
        store->outsideBatch.clear();
        m.m->TimeOver();
        const std::vector<std::string>& w = store->written;
        for (const char* key : {won ? "PlayerWinMatches" : "PlayerLossMatches", "TotalMatch", "WiningPercentage",
                                "NumberOfCoins", "NumberOfDaimonds", "TotalKills"})
            EXPECT_NE(std::find(w.begin(), w.end(), key), w.end()) << key;
        // An empty list means that no key was written without an open batch, and a depth of 0 that
        // every batch begun was also ended.
        EXPECT_EQ(store->outsideBatch, std::vector<std::string>{});
        EXPECT_EQ(store->depth, 0);
    }
}

TEST_F(MatchFlow, TheResultTablesFollowTheTeamsAndRowTwoAddsThePlayersDeaths) {
    // With no deaths row two shows that bot's own 2 kills; with 3 deaths it shows 5. Row one is
    // the control, as its 5 kills must not change.
    for (int deaths : {0, 3}) {
        TestGame fresh{1, 20.0};
        matchfixture::Match m{fresh};
        m.build();
        fresh.frame();
        m.roster->myInfo->playerDeaths = deaths;
        // The higher count goes to the earlier entry, and neither goes to entry 0. Rows sorted by
        // kills would put the 5 in row 0, so finding it in row 1 shows that the table keeps the
        // team's order.
        m.roster->TeamBPlayers[2]->playerKills = 2;
        m.roster->TeamBPlayers[1]->playerKills = 5;
        m.m->TimeOver();
        EXPECT_EQ(rowText(m.m->BattleCompleteTeamB_Data[2], 2), std::to_string(2 + deaths));
        EXPECT_EQ(rowText(m.m->BattleCompleteTeamB_Data[1], 2), "5");
        // Ten points for each kill: 5 kills show as 50.
        EXPECT_EQ(rowText(m.m->BattleCompleteTeamB_Data[1], 4), "50");
        EXPECT_EQ(rowText(m.m->BattleCompleteTeamA_Data[0], 1), "Me");
    }
}

TEST_F(MatchFlow, TheClockTheMatchStartsEndsTheMatch) {
    Timer* clock = nullptr;
    match.build([&] {
        SceneObject* o = createObject("MatchClock");
        clock = o->addComponent<Timer>();
        // Zero minutes lets the clock run out almost at once. Its object is left inactive, so a
        // running clock proves that the match switched it on.
        clock->durationInMinutes = 0;
        o->setActive(false);
    });
    g.frame();
    EXPECT_TRUE(clock->isCountingDown);
    g.runFor(1.5);
    EXPECT_FALSE(clock->isCountingDown);
    EXPECT_EQ(match.m->TimerText->text, "00:00");
    // Nobody has scored, and a level score counts as a loss.
    EXPECT_EQ(events().back(), "Player_Losing_TDM_Match");
    EXPECT_EQ(match.m->ResultText->text, "DEFEAT");
}

TEST_F(MatchFlow, TimeOverDuringTheCountDownStopsThePendingSpawnsAndClearsTheBots) {
    match.build();
    g.frame();
    // This spawn is allowed to finish, so that time over has a living bot to remove as well as a
    // pending one to stop.
    match.m->SpawnEnemyBots();
    g.runFor(2.5);
    ASSERT_EQ(match.botsPlaying(*match.roster->TeamBPlayers[0]), 1);
    match.m->CountDown_Start();
    // Leaves a second spawn waiting and the count down running at the moment the match ends.
    match.m->SpawnEnemyBots();
    match.m->TimeOver();
    EXPECT_FALSE(match.countDown->activeSelf());
    // Longer than a spawn takes, so a request that had survived the end would have brought in its
    // bot by now.
    g.runFor(3.0);
    EXPECT_EQ(g.scene().findObjectsOfType<TdmAI>().size(), 0u);
}

TEST_F(MatchFlow, AReplacementStillWaitingAtTimeOverBringsNoBot) {
    match.build();
    g.frame();
    match.m->SpawnEnemyBots();
    // Short of the spawn delay, so the request is still waiting when the time runs out.
    g.runFor(1.0);
    match.m->TimeOver();
    g.runFor(3.0);
    EXPECT_EQ(g.scene().findObjectsOfType<TdmAI>().size(), 0u);
    // The mark is cleared when a bot comes in, so still being set shows that the profile was not
    // used up by the stopped request.
    EXPECT_TRUE(match.roster->TeamBPlayers[0]->isDead);
}

TEST_F(MatchFlow, APlayerRespawnStillWaitingAtTimeOverLeavesTheRigAway) {
    match.build();
    g.frame();
    // The rig is switched off first, because the check at the end relies on nothing having turned
    // it on again.
    match.player->setActive(false);
    match.m->ReSpawnPlayer();
    g.runFor(2.0);
    match.m->TimeOver();
    g.runFor(3.0);
    EXPECT_FALSE(match.player->activeSelf());
}

TEST_F(MatchFlow, TheShareButtonWritesTheScreenToTheCacheFolder) {
    match.build();
    g.frame();
    const std::filesystem::path file = std::filesystem::path(App::temporaryCachePath()) / "shared img.png";
    // A file left by an earlier run would make the check below pass without the button having
    // written anything.
    std::filesystem::remove(file);
    match.m->NativeShareBtn();
    g.frame();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file begins with one byte outside ASCII followed by the letters "PNG", so the
    // comparison starts at the second byte.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(file);
}

TEST_F(MatchFlow, TheObjectiveLineTellsWhetherTeamAIsWinning) {
    match.build();
    g.frame();
    Text* objective = matchfixture::text("Objective");
    // A text of its own, so that a line left alone at a level score can be told from one that was
    // rewritten.
    objective->text = "scene text";
    match.m->objectiveTxt = objective;
    g.frame();
    EXPECT_EQ(objective->text, "scene text");  // level: unchanged
    // The line is refreshed by the frame, so a frame follows each kill. The score goes 0:1, then
    // 1:1, where the old text stays, then 2:1.
    match.m->AddEnemyKills();
    g.frame();
    EXPECT_EQ(objective->text, "<color=red>LOSING</color>");
    match.m->AddPlayerKills();
    g.frame();
    EXPECT_EQ(objective->text, "<color=red>LOSING</color>");  // level again: unchanged
    match.m->AddPlayerKills();
    g.frame();
    EXPECT_EQ(objective->text, "WINNING");
    EXPECT_EQ(objective->colour, (Colour{0, 0, 1, 1}));
}

TEST_F(MatchFlow, ThePersonalResultLinesShowTheKillsTheirBonusAndTheShownReward) {
    match.build();
    g.frame();
    SavedKeys::PlayerName.write("Ace");
    Text* lines[5];
    const char* names[5] = {"Name", "Kills", "Deaths", "Bonus", "Reward"};
    // Each line gets a separate Text, so values put in the wrong place would show up in the
    // comparison.
    for (int i = 0; i < 5; ++i) lines[i] = matchfixture::text(names[i]);
    match.m->playerNameText = lines[0];
    match.m->enemyKillsText = lines[1];
    match.m->totalDeathsText = lines[2];
    match.m->objectiveBonusText = lines[3];
    match.m->totalRewardText = lines[4];
    match.roster->myInfo->playerKills = 7;
    match.roster->myInfo->playerDeaths = 2;
    // Read just before the panel is shown, to be compared with the wallet afterwards.
    const int coins = SavedKeys::NumberOfCoins.read();
    match.m->CompletePanelShow();
    const std::vector<std::string> shown = {lines[0]->text, lines[1]->text, lines[2]->text, lines[3]->text,
                                            lines[4]->text};
    // Seven kills give a bonus of 7 × 2 = 14 and a shown reward of 7 × 20 = 140.
    EXPECT_EQ(shown, (std::vector<std::string>{"Ace", "7", "2", "14", "140"}));
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), coins) << "the shown reward is not paid";
}

// The local-kill list: a head shot adds its head-shot line and then the kill
// itself, each on top; the single display shows only the newest record.
TEST_F(MatchFlow, LocalKillsGoOnTopAndAHeadShotAddsItsOwnLine) {
    match.build();
    g.frame();
    SceneObject* panel = createObject("LocalKillPanel");
    match.m->LocalKillPanel = &panel->transform();
    match.m->LocalKillPrefab =
        Template("LocalKillLine", [](SceneObject& root) { root.addComponent<killfeed::LocalKillEntry>(); });
    // Child 0 is the top of the list, so a higher index is an older line.
    auto line = [&](int child) {
        return panel->transform().child(child)->object().getComponent<killfeed::LocalKillEntry>()->line;
    };
    match.m->SetLocalKillFeed({"Me", "Bot4", "SMG", false}, killfeed::LocalKillDisplayMode::Multiple);
    ASSERT_EQ(panel->transform().childCount(), 1);
    match.m->SetLocalKillFeed({"Me", "Bot5", "SMG", true}, killfeed::LocalKillDisplayMode::Multiple);
    // The body shot added one line and the head shot two, which makes three.
    ASSERT_EQ(panel->transform().childCount(), 3);
    EXPECT_EQ(line(0), killfeed::localKillLine({"Me", "Bot5", "SMG", true}));
    EXPECT_EQ(line(1), "HEADSHOT");
    EXPECT_EQ(line(2), killfeed::localKillLine({"Me", "Bot4", "SMG", false}));

    SceneObject* single = createObject("LocalKillIndividual");
    auto* display = single->addComponent<killfeed::LocalKillIndividual>();
    match.m->LocalKillIndividual = display;
    // Also a head shot, but in this mode it replaces the display's line and adds nothing to the
    // list, so the panel must keep its three lines.
    match.m->SetLocalKillFeed({"Me", "Bot6", "SMG", true}, killfeed::LocalKillDisplayMode::Individual);
    EXPECT_EQ(display->line, killfeed::localKillLine({"Me", "Bot6", "SMG", true}));
    EXPECT_EQ(panel->transform().childCount(), 3);
}
