/*
 * Runs the campaign manager in a bare scene and checks a level from its start to its outcome.
 * buildCampaign wires the manager's panels, texts, maps and spawn points, and play saves the level
 * number, loads that scene and runs the frame in which the manager reads it. The tests then raise
 * levelComplete or playerDied in CrossSceneState, or kill enemies, and let time pass; the manager
 * answers with a result panel, coins, an advert request and a stopped clock. Saved keys and advert
 * requests outlast a scene load within one test, so later cases see what earlier ones left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/charactermover.h"
#include "engine/scenes/scenedirector.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/campaign/bossspawning.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/campaign/wavespawner.h"
#include "game/core/crossscenestate.h"
#include "game/core/gameevents.h"
#include "game/core/prefkey.h"
#include "game/core/savedkeys.h"
#include "game/core/scenelist.h"
#include "packages/enemyai/deadbody.h"
#include "packages/enemyai/enemytemplates.h"
#include "packages/services/adsservice.h"
#include "support/batchwatchingstore.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// The campaign is 499 levels long (the level map's button count).
constexpr int kLevels = 499;
constexpr int kPointsPerMap = 3;

Ref<Text> text(const std::string& name) { return createObject(name)->addComponent<Text>(); }

SceneObject* hidden(const std::string& name) {
    SceneObject* o = createObject(name);
    o->setActive(false);
    return o;
}

// Map 1's spawn point i stands at x = i, map 2's at z = 100 + i.
std::vector<Ref<SceneObject>> points(const std::string& prefix, Vec3 step, Vec3 origin) {
    std::vector<Ref<SceneObject>> out;
    for (int i = 0; i < kPointsPerMap; ++i) {
        SceneObject* p = createObject(prefix + std::to_string(i));
        p->transform().setPosition(origin + step * static_cast<float>(i));
        out.emplace_back(p);
    }
    return out;
}

// The campaign scene as far as the manager sees it.
void buildCampaign(Scene&) {
    auto* m = createObject("CampaignModeManager")->addComponent<CampaignModeManager>();
    m->player = createObject("Player");
    // Switched off here so that a test finding it enabled knows the manager did it.
    m->player->addComponent<CharacterMover>()->setEnabled(false);
    m->playerUIPanel = {createObject("Hud"), createObject("Joystick")};
    m->playerSpawnPosition = points("Map1Spawn", {1, 0, 0}, {0, 0, 0});
    m->playerSpawnPositionFor2ndMode = points("Map2Spawn", {0, 0, 1}, {0, 0, 100});
    m->completePanel = hidden("CompletePanel");
    m->FailPanel = hidden("FailPanel");
    m->TotalEnemyTxt = text("TotalEnemyTxt");
    m->levelNumber = text("LevelNumber");
    // Zeros, so a quota such as 4 or 13 can only have been supplied by the manager.
    m->EnemyCountingPerLevel.assign(kLevels, 0);
    for (auto* t : {&m->totalEnemyKillsOnCompletion, &m->totalHeadshotOnCompletion, &m->levelRewardOnCompletion,
                    &m->totalRewardOnCompletion, &m->totalEnemyKillsOnFail, &m->totalHeadshotOnFail,
                    &m->levelRewardOnFail, &m->totalRewardOnFail})
        *t = text("ResultText");
    m->Map1 = createObject("Map1");
    m->Map2 = createObject("Map2");
    m->map1Sky = "DaySky";
    m->map2Sky = "DuskSky";
    m->waveManager = createObject("WaveSpawner")->addComponent<WaveSpawner>();
    m->bossSpawn = createObject("BossSpawning")->addComponent<BossSpawning>();
}

class CampaignTest : public ::testing::Test {
protected:
    CampaignTest() {
        CrossSceneState::current().playerDied = false;
        CrossSceneState::current().levelComplete = false;
    }

    // Loads the campaign at `level` (the menu is registered too, for the home button) and runs its first frame.
    CampaignModeManager& play(int level, int unlocked = 0) {
        // The store is written before the load because the manager takes its level from there when
        // it starts.
        SavedKeys::CurrentLevel.write(level);
        SavedKeys::LevelUnlock.write(unlocked);
        g.loadScene(SceneList::MainMenuIndex, PrefKey::MainMenuSceneName, [](Scene&) {});
        g.loadScene(SceneList::CampaignIndex, PrefKey::GamePlaySceneName, buildCampaign);
        g.frame();
        // The reference belongs to the scene just loaded; after another load Shared has to be
        // asked again.
        return *engine::Shared::get<CampaignModeManager>();
    }
    // The wave spawner of this bare scene has nothing to spawn and says so; only the manager's lines count.
    int managerErrors() {
        // Counts from the last time the log was cleared, so a test that loops over cases clears it
        // first.
        int n = 0;
        for (const auto& line : g.log().lines())
            if (line.error && line.text.find("CampaignModeManager") != std::string::npos) ++n;
        return n;
    }
    int coins() const { return SavedKeys::NumberOfCoins.read(); }
    // The list grows over the whole test and is not emptied by a scene load.
    const std::vector<std::string>& adverts() { return services::AdsService::current().interstitialRequests(); }

    TestGame g;
};

TEST_F(CampaignTest, LevelPicksMapQuotaAndSpawnPoint) {
    struct Case {
        int level;
        bool mapTwo;
        int quota;
        const char* shown;
    };
    // The first four levels ask for four enemies more each time, 4, 8, 12 and 16; levels 4 and 7
    // both ask for 13. Even levels use map 1 and odd ones map 2, and the number shown is the level
    // plus one.
    for (const Case& c :
         {Case{0, false, 4, "LEVEL: 1"}, Case{1, true, 8, "LEVEL: 2"}, Case{2, false, 12, "LEVEL: 3"},
          Case{3, true, 16, "LEVEL: 4"}, Case{4, false, 13, "LEVEL: 5"}, Case{7, true, 13, "LEVEL: 8"}}) {
        SCOPED_TRACE(c.level);
        g.log().clear();
        CampaignModeManager& m = play(c.level);
        EXPECT_EQ(m.Map1->activeSelf(), !c.mapTwo);
        EXPECT_EQ(m.Map2->activeSelf(), c.mapTwo);
        EXPECT_EQ(m.sky, c.mapTwo ? "DuskSky" : "DaySky");
        EXPECT_EQ(g.scene().skybox, c.mapTwo ? "DuskSky" : "DaySky") << "the sky the scene is drawn under";
        EXPECT_EQ(m.TotalEnemy, c.quota);
        EXPECT_EQ(CrossSceneState::current().enemiesLeft, c.quota);
        EXPECT_EQ(m.TotalEnemyTxt->text, "0/" + std::to_string(c.quota));
        EXPECT_EQ(m.levelNumber->text, c.shown);
        EXPECT_EQ(m.currentLevelNumberShow, c.level + 1);
        EXPECT_TRUE(g.log().contains(c.mapTwo ? "Map 2 Spawn Position: " : "Map 1 Spawn Position: "));
        EXPECT_TRUE(m.player->getComponent<CharacterMover>()->enabled());

        // Drawn from the map's own list, never its last entry.
        const auto& list = c.mapTwo ? m.playerSpawnPositionFor2ndMode : m.playerSpawnPosition;
        const Vec3 at = m.player->transform().position();
        bool fromList = false;
        // The bound skips the last point: with three points only x = 0 and 1, or z = 100 and 101,
        // are accepted.
        for (int i = 0; i + 1 < kPointsPerMap; ++i)
            fromList = fromList || (list[static_cast<size_t>(i)]->transform().position() - at).magnitude() < 1e-3f;
        EXPECT_TRUE(fromList) << at.x << " " << at.z;
        EXPECT_EQ(managerErrors(), 0);
    }
}

TEST_F(CampaignTest, QuotaTableKeepsTheScenesLaterEntriesAndFallsBackBeyondIt) {
    struct Case {
        int level;
        std::vector<int> list;
        int quota;
        int errors;
    };
    // Level 499 reads index 499, the last of 500 entries, and keeps its 7. Level 500 lies past the
    // end and gets 13 with one error. The two-entry table is also reported once, yet level 2 still
    // has its 12.
    for (const Case& c : {Case{kLevels, std::vector<int>(kLevels + 1, 7), 7, 0},
                          Case{kLevels + 1, std::vector<int>(kLevels + 1, 7), 13, 1}, Case{2, {5, 5}, 12, 1},
                          // A level below the first (a tampered store) plays the first level's quota.
                          Case{-3, std::vector<int>(kLevels, 7), 4, 1}}) {
        SCOPED_TRACE(c.level);
        g.log().clear();
        SavedKeys::CurrentLevel.write(c.level);
        g.loadScene(SceneList::CampaignIndex, PrefKey::GamePlaySceneName, [&c](Scene& s) {
            buildCampaign(s);
            // The list is swapped after the build but before the first frame, so the manager
            // starts with it.
            engine::Shared::get<CampaignModeManager>()->EnemyCountingPerLevel = c.list;
        });
        g.frame();
        CampaignModeManager& m = *engine::Shared::get<CampaignModeManager>();
        EXPECT_EQ(m.TotalEnemy, c.quota);
        // A short table is extended to the level count, and entry 1 is 8 whether the scene's list
        // held 7 or 5 there.
        EXPECT_GE(m.EnemyCountingPerLevel.size(), static_cast<size_t>(kLevels));
        EXPECT_EQ(m.EnemyCountingPerLevel[1], 8);
        EXPECT_EQ(managerErrors(), c.errors);
    }
}

TEST_F(CampaignTest, QuotaMetStopsTheWavesAndCallsTheBossOnce) {
    CampaignModeManager& m = play(0);
    std::vector<SceneObject*> soldiers;
    // Level 0 asks for four kills; the fifth soldier is there to die after the quota is met.
    for (int i = 0; i < 5; ++i) soldiers.push_back(instantiate(enemyai::EnemyTemplates::soldier(), {10.0f * i, 0, 30}));
    // Bosses die through the same steps but are not part of the quota.
    instantiate(enemyai::EnemyTemplates::boss(0), {0, 0, -30})->getComponent<enemyai::DeadBody>()->die();
    EXPECT_EQ(m.totalkilling, 0);

    for (int i = 0; i < 3; ++i) soldiers[static_cast<size_t>(i)]->getComponent<enemyai::DeadBody>()->die();
    EXPECT_EQ(m.TotalEnemyTxt->text, "3/4");
    EXPECT_TRUE(m.waveManager->enabled());

    auto* fourth = soldiers[3]->getComponent<enemyai::DeadBody>();
    fourth->die();
    EXPECT_EQ(CrossSceneState::current().enemiesLeft, 0);
    EXPECT_EQ(m.TotalEnemyTxt->text, "4/4");
    EXPECT_FALSE(m.waveManager->enabled());
    // The mark sits on the body whose death met the quota, which is how the test sees who called
    // the boss.
    EXPECT_TRUE(fourth->tempSpawnBoss);

    // A straggler of the last wave still counts but calls no second boss.
    soldiers[4]->getComponent<enemyai::DeadBody>()->die();
    EXPECT_EQ(m.totalkilling, 5);
    EXPECT_FALSE(soldiers[4]->getComponent<enemyai::DeadBody>()->tempSpawnBoss);
    g.runFor(4.1);                         // the boss encounter waits 4 s before its cut scene
    EXPECT_FALSE(m.player->activeSelf());  // the cut scene is on
}

TEST_F(CampaignTest, ResultScreensPayTheSameRewardAndFreeze) {
    // The order counts: both rounds share one game, so the advert total is 1 after the win and 2
    // after the failure.
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "fail");
        CampaignModeManager& m = play(2);
        SavedKeys::NumberOfCoins.write(100);
        m.totalkilling = 10;
        m.totalHeadShot = 3;
        (complete ? CrossSceneState::current().levelComplete : CrossSceneState::current().playerDied) = true;
        g.runFor(3.5);
        // 10 kills and 3 headshots are worth 130; with the 500 that a level without kills pays
        // this makes 630, and 100 + 630 = 730.
        EXPECT_EQ(coins(), 730);
        EXPECT_EQ(m.levelReward, 130);
        EXPECT_EQ(m.TotalReward, 630);
        const auto& total = complete ? m.totalRewardOnCompletion : m.totalRewardOnFail;
        EXPECT_EQ(total->text, "630");
        EXPECT_EQ((complete ? m.levelRewardOnCompletion : m.levelRewardOnFail)->text, "130");
        EXPECT_EQ(m.completePanel->activeSelf(), complete);
        EXPECT_EQ(m.FailPanel->activeSelf(), !complete);
        EXPECT_FALSE(m.player->activeSelf());
        EXPECT_FALSE(m.playerUIPanel[0]->activeSelf());
        EXPECT_FALSE(CrossSceneState::current().playerDied);
        ASSERT_FALSE(adverts().empty());
        EXPECT_EQ(adverts().back(), "PlaceHolder_MainMenu");
        EXPECT_EQ(adverts().size(), complete ? 1u : 2u);
        EXPECT_EQ(Time::timeScale(), 0.0f);

        // Frozen until a button loads a scene; the new level runs again.
        g.runFor(5);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // Five more seconds on the result screen pay nothing further.
        EXPECT_EQ(coins(), 730);
        m.RestartLevel();
        g.runFrames(2);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        // m belonged to the scene that was left, so the new manager is fetched.
        EXPECT_TRUE(engine::Shared::get<CampaignModeManager>()->player->activeSelf());
    }
}

// Whatever boss goes away, the level is complete: the game events tell the
// manager, and its panel follows 2 s later as for any completion.
TEST_F(CampaignTest, TheBossGoingAwayCompletesTheLevel) {
    CampaignModeManager& m = play(0);
    // A plain object without any boss component: the event alone has to end the level.
    SceneObject* boss = createObject("Boss");
    GameEvents::current().bossGone.raise(BossGone{*boss});
    g.runFor(1.9);
    EXPECT_FALSE(m.completePanel->activeSelf());
    g.runFor(0.2);
    EXPECT_TRUE(m.completePanel->activeSelf());
    EXPECT_FALSE(m.FailPanel->activeSelf());
}

TEST_F(CampaignTest, ResultScreensKeepTheirWaits) {
    // Complete: the panel 2 s after the boss is gone, the advert 1 s later.
    // Fail: the panel at once, the advert 2 s later.
    const struct {
        bool complete;
        double panelAt, advertAt;
    } cases[] = {{true, 2.0, 3.0}, {false, 0.0, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complete ? "complete" : "fail");
        CampaignModeManager& m = play(0);
        // Requests of the earlier case are still listed, so only growth beyond this count marks
        // the new advert.
        const size_t adverts0 = adverts().size();
        (c.complete ? CrossSceneState::current().levelComplete : CrossSceneState::current().playerDied) = true;
        const Ref<SceneObject> panel = c.complete ? m.completePanel : m.FailPanel;
        const double raised = Time::time();
        ASSERT_TRUE(g.runUntil([&] { return panel->activeSelf(); }, 5.0));
        // The report is acted on in the frame after it was seen whole.
        EXPECT_NEAR(Time::time() - raised, c.panelAt, 3 * g.frameTime());
        ASSERT_TRUE(g.runUntil([&] { return adverts().size() > adverts0; }, 5.0));
        EXPECT_NEAR(Time::time() - raised, c.advertAt, 3 * g.frameTime());
        EXPECT_EQ(Time::timeScale(), 0.0f);
    }
}

// Counts at the limits of int stop there: a full wallet stays full, the last
// level stays the last, and no quota, reward or level number wraps negative.
TEST_F(CampaignTest, WalletAndLevelsAtTheIntegerLimitsStopThere) {
    const int most = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int before its sign is applied.
    const int least = -2147483647 - 1;
    // The rows reach the limit in turn by a full wallet, by 100 coins of room for a reward of 630,
    // by a reward that is itself too large, and by a level that cannot go up. In the last row the
    // lowest level still counts up by one and takes the first level's quota of 4.
    const struct {
        int level, coins, kills, headShots;
        int coinsAfter, levelShown, quota, nextLevel;
    } cases[] = {
        {2, most, 0, 0, most, 3, 12, 3},
        {2, most - 100, 10, 3, most, 3, 12, 3},
        {2, 100, most, most, most, 3, 12, 3},
        {most, 0, 0, 0, 500, most, 13, most},
        {least, 0, 0, 0, 500, least + 1, 4, least + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", coins " << c.coins << ", kills " << c.kills);
        CampaignModeManager& m = play(c.level);
        EXPECT_EQ(m.currentLevelNumberShow, c.levelShown);
        EXPECT_EQ(m.TotalEnemy, c.quota);
        // Coins and counters are set after the start and before the death report, so the payout
        // works on exactly these.
        SavedKeys::NumberOfCoins.write(c.coins);
        m.totalkilling = c.kills;
        m.totalHeadShot = c.headShots;
        CrossSceneState::current().playerDied = true;
        g.runFor(3.5);
        EXPECT_EQ(coins(), c.coinsAfter);
        m.NextLevel();
        EXPECT_EQ(SavedKeys::CurrentLevel.read(), c.nextLevel);
        g.runFrames(2);
    }
}

TEST_F(CampaignTest, OnlyTheHighestUnlockedLevelUnlocksTheNext) {
    struct Case {
        int level, unlocked, after;
    };
    // Winning level 2 while 2 is the highest unlocked gives 3; winning level 1 with 3 unlocked
    // leaves 3.
    for (const Case& c : {Case{2, 2, 3}, Case{1, 3, 3}}) {
        SCOPED_TRACE(c.level);
        play(c.level, c.unlocked);
        CrossSceneState::current().levelComplete = true;
        g.runFor(3.5);
        EXPECT_EQ(SavedKeys::LevelUnlock.read(), c.after);
    }
}

// A kill while the level pays out leaves its coins and its unlock saved, or neither.
TEST_F(CampaignTest, TheCoinsAndTheUnlockOfAWonLevelAreSavedAsOneBatch) {
    auto owned = std::make_unique<testing_support::BatchWatchingStore>();
    // The engine takes ownership on the next line; this pointer is only for looking and relies on
    // the engine keeping the store alive.
    testing_support::BatchWatchingStore* store = owned.get();
    g.engine().setStore(std::move(owned));
    play(2, 2);
    // Starting the level wrote keys of its own, which are not part of the payout.
    store->written.clear();
    store->outsideBatch.clear();
    CrossSceneState::current().levelComplete = true;
    g.runFor(3.5);
    const std::vector<std::string>& w = store->written;
    // Both keys have to be seen written, or the empty outsideBatch below would prove nothing.
    for (const char* key : {"NumberOfCoins", "LevelUnlock"})
        EXPECT_NE(std::find(w.begin(), w.end(), key), w.end()) << key;
    EXPECT_EQ(store->outsideBatch, std::vector<std::string>{});
    // Zero means that each batch opened was also closed.
    EXPECT_EQ(store->depth, 0);
    EXPECT_EQ(SavedKeys::LevelUnlock.read(), 3);
    EXPECT_EQ(coins(), 500);
}

TEST_F(CampaignTest, OneOutcomePerLevel) {
    // A death report left over from the last scene does not fail the new level.
    CrossSceneState::current().playerDied = true;
    // The report is raised before the load, so the starting manager has to discard it.
    CampaignModeManager& m = play(0);
    g.runFor(0.5);
    EXPECT_FALSE(m.FailPanel->activeSelf());

    // Dying on the complete screen pays nothing more and shows no fail panel.
    CrossSceneState::current().levelComplete = true;
    // The death comes half a second after the win, while the panel's 2 s wait is still running.
    g.runFor(0.5);
    CrossSceneState::current().playerDied = true;
    g.runFor(3.5);
    // 500 is a single payout; a second one would make 1000.
    EXPECT_EQ(coins(), 500);
    EXPECT_TRUE(m.completePanel->activeSelf());
    EXPECT_FALSE(m.FailPanel->activeSelf());
    EXPECT_EQ(adverts().size(), 1u);
}

TEST_F(CampaignTest, ButtonsLoadTheNextLevelTheSameLevelOrTheMenu) {
    play(2).NextLevel();
    g.runFrames(2);
    EXPECT_EQ(SavedKeys::CurrentLevel.read(), 3);
    EXPECT_TRUE(g.log().contains("Next Level #: 3  is Load"));
    EXPECT_EQ(engine::Shared::get<CampaignModeManager>()->currentLevelNumber, 3);
    EXPECT_TRUE(engine::Shared::get<CampaignModeManager>()->Map2->activeSelf());

    engine::Shared::get<CampaignModeManager>()->GotoHome();
    g.frame();
    EXPECT_EQ(Scenes::activeName(), PrefKey::MainMenuSceneName);
    // The menu is built empty, so no manager is left for Shared to return.
    EXPECT_FALSE(engine::Shared::get<CampaignModeManager>());
}

TEST_F(CampaignTest, DeathReportFromThePlayerFailsTheLevel) {
    CampaignModeManager& m = play(0);
    CrossSceneState::current().playerDied = true;
    // A failure has no wait before its panel, so two frames suffice: one may pass before the
    // report is acted on.
    g.runFrames(2);
    EXPECT_TRUE(m.FailPanel->activeSelf());
    EXPECT_FALSE(CrossSceneState::current().playerDied);
}

}  // namespace
