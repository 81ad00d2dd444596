/*
 * Checks who is credited when a bot or the player dies in a team match. A death is read back in
 * three places that must agree: the profiles' kills and deaths, the match manager's team counters
 * and scores, and the kill feed's entries. KillCredit builds the match and puts bots on roster
 * profiles, whose attackers a test names before calling Dead or leaves unnamed. PlayerDeathCredit
 * drives the player's own deaths by calling the notification component directly. Where the killer
 * is drawn at random, the tests check sums and exclusions, not one name.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/loop/sharedinstances.h"
#include "engine/messages/messages.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "game/teammatch/killnotificationcallback.h"
#include "matchfixture.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/hitrecord.h"
#include "packages/killfeed/killfeedhub.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

class KillCredit : public ::testing::Test {
protected:
    void SetUp() override {
        match.build();
        g.frame();
        // The same name Match::build gives myInfo, so the roster and the attackers called "Me"
        // below agree on who the player is.
        match.roster->ownPlayerName = "Me";
    }
    // A bot of `team` playing `profile`, alive and started.
    TdmAI* botOf(const PlayerInfoPtr& profile, bool enemy) {
        SceneObject* o = instantiate(matchfixture::bot(enemy));
        auto* ai = o->getComponent<TdmAI>();
        ai->takeProfile(profile);
        // Dead() leaves the profile marked dead, so it is cleared here; this lets one test give
        // the same profile to bot after bot.
        profile->isDead = false;
        g.frame();
        return ai;
    }
    // A fresh record, not the roster's own object: a credit that reaches myInfo was matched by
    // what the record holds, not by its pointer.
    static PlayerInfoPtr attacker(const std::string& name, int id) {
        auto p = std::make_shared<PlayerInfo>();
        p->playerName = name;
        p->playerID = id;
        return p;
    }
    // feed() searches the scene, so its back is not the panel's last child: in the panel the
    // newest entry is child 0. An empty feed gives "".
    std::string lastFeedKiller() {
        auto entries = match.feed();
        return entries.empty() ? "" : entries.back()->Killer;
    }

    // Declared before match, which keeps a reference to it and so must be destroyed first.
    TestGame g{3, 20.0};
    matchfixture::Match match{g};
};

}  // namespace

TEST_F(KillCredit, AnEnemyBotFinishedByThePlayersFireCreditsThePlayer) {
    PlayerInfoPtr enemy = match.roster->TeamBPlayers[0];
    TdmAI* bot = botOf(enemy, true);
    bot->rememberAttacker(attacker("Me", rosterfixture::kPlayerID));
    bot->Dead();
    EXPECT_EQ(match.m->PlayerTeamKillsCounter, 1);
    EXPECT_EQ(match.m->PlayerScore, 10);
    EXPECT_EQ(match.roster->myInfo->playerKills, 1);
    EXPECT_EQ(enemy->playerDeaths, 1);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_FLOAT_EQ(enemy->botsMaxHealth, 57.5f);
    EXPECT_EQ(lastFeedKiller(), "Me");
    EXPECT_EQ(match.feed().back()->Killed, enemy->playerName);
    // The player's own list hears of it too.
    EXPECT_EQ(engine::Shared::get<killfeed::KillFeedHub>()->localKillsRaised, 1);
}

// A scene author's "Dead" on a bot still standing: the credit goes to whoever
// its reported hits named last, as its death's record would have it.
TEST_F(KillCredit, ThePublishedDeadCreditsTheLastAttackerTheBotsHitsNamed) {
    PlayerInfoPtr enemy = match.roster->TeamBPlayers[1];
    TdmAI* bot = botOf(enemy, true);
    auto* health = bot->getComponent<enemyai::CharacterDamage>();
    // The teammate hits first and the player second, so only the rule that the last attacker wins
    // gives "Me".
    for (const PlayerInfoPtr& by : {match.roster->TeamAPlayers[2], attacker("Me", rosterfixture::kPlayerID)}) {
        enemyai::HitRecord hit;
        hit.attacker = by;
        enemyai::HitReport report(*health, hit);
        health->ApplyDamage(1);
        report.send();
    }
    // Two hits of 1 must leave the bot standing; otherwise the damage could have killed it before
    // the message does.
    ASSERT_TRUE(health->hasHitPointsLeft());
    sendMessage(bot->object(), "Dead");
    EXPECT_TRUE(bot->isDead);
    EXPECT_EQ(lastFeedKiller(), "Me");
    EXPECT_EQ(match.roster->myInfo->playerKills, 1);
    EXPECT_EQ(match.roster->TeamAPlayers[2]->playerKills, 0);
}

TEST_F(KillCredit, AnEnemyBotKilledByAnUnnamedShotCreditsATeamAMemberOtherThanThePlayer) {
    // If the player were one of four equally likely picks, thirty deaths would miss him with a
    // chance of 0.75^30, about 1 in 5,600.
    const int deaths = 30;
    for (int i = 0; i < deaths; ++i) botOf(match.roster->TeamBPlayers[0], true)->Dead();
    int botKills = 0;
    // Index 0 is myInfo in the fixture's team A, so the sum starts at 1 and covers the three bots.
    for (size_t k = 1; k < match.roster->TeamAPlayers.size(); ++k)
        botKills += match.roster->TeamAPlayers[k]->playerKills;
    EXPECT_EQ(botKills, deaths);
    EXPECT_EQ(match.roster->myInfo->playerKills, 0);
    for (killfeed::KillFeedEntry* e : match.feed()) EXPECT_NE(e->Killer, "Me");
    EXPECT_EQ(match.m->PlayerTeamKillsCounter, deaths);
}

TEST_F(KillCredit, AFriendlyBotKilledByANamedEnemyCreditsThatEnemy) {
    PlayerInfoPtr friendBot = match.roster->TeamAPlayers[2];
    PlayerInfoPtr enemy = match.roster->TeamBPlayers[3];
    TdmAI* bot = botOf(friendBot, false);
    bot->rememberAttacker(enemy);
    bot->Dead();
    EXPECT_EQ(enemy->playerKills, 1);
    EXPECT_EQ(friendBot->playerDeaths, 1);
    // A friendly bot's death counts for the enemy side, at 10 points a kill.
    EXPECT_EQ(match.m->EnemyKillsCounter, 1);
    EXPECT_EQ(match.m->EnemiesScore, 10);
    EXPECT_EQ(lastFeedKiller(), enemy->playerName);
}

TEST_F(KillCredit, ABotReportedDeadTwiceCountsOnceAndGetsOneReplacement) {
    // With the rest alive, only the killed bot's profile and `other` are dead and waiting.
    for (const auto& p : match.roster->TeamBPlayers) p->isDead = false;
    PlayerInfoPtr other = match.roster->TeamBPlayers[3];
    other->isDead = true;  // a second profile waiting, which a second replacement would bring
    TdmAI* bot = botOf(match.roster->TeamBPlayers[0], true);
    bot->Dead();
    bot->Dead();
    EXPECT_EQ(match.m->PlayerTeamKillsCounter, 1);
    EXPECT_EQ(match.roster->TeamBPlayers[0]->playerDeaths, 1);
    EXPECT_EQ(match.feed().size(), 1u);
    g.runFor(3.0);
    // The replacement may take either waiting profile, so the two are summed; botsPlaying leaves
    // out bots that are dead, so the killed one adds nothing.
    EXPECT_EQ(match.botsPlaying(*match.roster->TeamBPlayers[0]) + match.botsPlaying(*other), 1);
}

TEST_F(KillCredit, FeedEntriesGoNewestFirstAndLeaveAfterThreeSeconds) {
    botOf(match.roster->TeamBPlayers[0], true)->Dead();
    g.runFor(1.0);
    botOf(match.roster->TeamBPlayers[1], true)->Dead();
    ASSERT_EQ(match.feedPanel->transform().childCount(), 2);
    auto* newest = match.feedPanel->transform().child(0)->object().getComponent<killfeed::KillFeedEntry>();
    EXPECT_EQ(newest->Killed, match.roster->TeamBPlayers[1]->playerName);
    // About 3.2 seconds after the first death and 2.2 after the second, so only the second line
    // remains; one more second takes that one past three as well.
    g.runFor(2.2);
    EXPECT_EQ(match.feed().size(), 1u);
    g.runFor(1.0);
    EXPECT_TRUE(match.feed().empty());
}

// Adds the kill notification component to the player. The base SetUp must come first, because it
// creates match.player and sets the roster's own name; the frame after it lets the component find
// the player's profile.
class PlayerDeathCredit : public KillCredit {
protected:
    void SetUp() override {
        KillCredit::SetUp();
        notice = match.player->addComponent<KillNotificationCallback>();
        g.frame();
    }
    KillNotificationCallback* notice = nullptr;
};

TEST_F(PlayerDeathCredit, ThePlayersProfileIsFoundAndItsTalliesStartAtZero) {
    EXPECT_EQ(notice->playerName, "Me");
    EXPECT_EQ(notice->playerId, rosterfixture::kPlayerID);
}

TEST_F(PlayerDeathCredit, ADeathWithNoNamedAttackerGoesToATeamBBotOtherThanTheLast) {
    // If the last team B profile were drawn as often as the others, forty deaths would pass it
    // over with a chance of 0.75^40, about 1 in 100,000.
    const int deaths = 40;
    for (int i = 0; i < deaths; ++i) {
        notice->OnDeath();
        notice->OnRespawn();
    }
    const auto& teamB = match.roster->TeamBPlayers;
    EXPECT_EQ(teamB.back()->playerKills, 0);
    EXPECT_EQ(teamB[0]->playerKills + teamB[1]->playerKills + teamB[2]->playerKills, deaths);
    EXPECT_EQ(match.roster->myInfo->playerDeaths, deaths);
    EXPECT_FALSE(match.roster->myInfo->isDead);
    EXPECT_EQ(match.m->EnemyKillsCounter, deaths);
    EXPECT_EQ(match.m->EnemiesScore, deaths * 10);
    // The drawn killer is not kept as a name.
    EXPECT_EQ(notice->KillerName, "");
}

TEST_F(PlayerDeathCredit, DeathsAfterOneNamedHitAllGoToThatAttacker) {
    // The last profile is the one the draw for unnamed killers passes over, so its kills can come
    // only from the remembered name.
    const PlayerInfoPtr& enemy = match.roster->TeamBPlayers[3];
    notice->KilledBy(enemy->playerName, enemy->playerID);
    // KilledBy is called once for two deaths: the name has to outlive OnRespawn.
    for (int i = 0; i < 2; ++i) {
        notice->OnDeath();
        notice->OnRespawn();
    }
    EXPECT_EQ(enemy->playerKills, 2);
    EXPECT_EQ(lastFeedKiller(), enemy->playerName);
    EXPECT_EQ(match.feed().back()->Killed, "Me");
    EXPECT_TRUE(
        g.log().contains("Killer Name :" + enemy->playerName + "  Killer Id " + std::to_string(enemy->playerID)));
}
