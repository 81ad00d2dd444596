#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/navigation/navigationsystem.h"
#include "engine/navigation/navmesh.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/campaign/bossdie.h"
#include "game/campaign/bossspawning.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/campaign/wavespawner.h"
#include "game/core/crossscenestate.h"
#include "game/core/prefkey.h"
#include "game/core/savedkeys.h"
#include "game/core/scenelist.h"
#include "game/player/playercontroller.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "scenes/buildlist.h"
#include "scenes/campaignscene.h"
#include "scenes/scenebuilders.h"
#include "support/scratchfolder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;
namespace fs = std::filesystem;

namespace {

// Soldiers walk in from the far side of the arena; this is ample for the
// first of them to reach the player and shoot.
constexpr double kFightSeconds = 60.0;
// A soldier standing on the floor is on the mesh to within its agent's offset.
constexpr float kOnMeshTolerance = 0.5f;

class CampaignScene : public ::testing::Test {
protected:
    void load(int level) {
        // The manager's flags outlive scenes; a level starts with none raised.
        CrossSceneState::current().playerDied = false;
        CrossSceneState::current().levelComplete = false;
        SavedKeys::CurrentLevel.write(level);
        g.loadScene(SceneList::CampaignIndex, PrefKey::GamePlaySceneName, buildCampaignScene);
        g.runFrames(2);
    }

    CampaignModeManager& manager() { return *g.scene().findObjectOfType<CampaignModeManager>(); }
    PlayerController& player() { return *g.scene().findObjectOfType<PlayerController>(); }
    SceneObject* named(const std::string& name) {
        for (const auto& o : g.scene().objects())
            if (!o->isDestroyed() && o->name == name) return o.get();
        return nullptr;
    }
    std::vector<enemyai::CharacterAI*> soldiers() { return g.scene().findObjectsOfType<enemyai::CharacterAI>(); }

    TestGame g;
};

TEST_F(CampaignScene, EachLevelPicksItsMapAndQuotaWithoutAnErrorLine) {
    struct Case {
        int level;
        bool mapTwo;
        int quota;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, false, 4, "LEVEL: 1"}, Case{1, true, 8, "LEVEL: 2"}, Case{4, false, 13, "LEVEL: 5"}}) {
        SCOPED_TRACE(c.level);
        load(c.level);
        EXPECT_EQ(g.log().errorCount(), 0);
        CampaignModeManager& m = manager();
        EXPECT_EQ(m.TotalEnemy, c.quota);
        EXPECT_EQ(CrossSceneState::current().enemiesLeft, c.quota);
        EXPECT_EQ(m.TotalEnemyTxt->text, "0/" + std::to_string(c.quota));
        EXPECT_EQ(m.levelNumber->text, c.shown);
        EXPECT_EQ(named(campaignscene::kMap1Name)->activeSelf(), !c.mapTwo);
        EXPECT_EQ(named(campaignscene::kMap2Name)->activeSelf(), c.mapTwo);
        // The player stands at a spawn point of the chosen map, on the mesh.
        const Vec3 at = player().transform().position();
        const std::optional<Vec3> onMesh = NavMesh::samplePosition(at, kOnMeshTolerance);
        ASSERT_TRUE(onMesh.has_value());
        EXPECT_EQ(at.z < 0, !c.mapTwo);
    }
}

TEST_F(CampaignScene, FirstWaveSoldiersStandOnTheMeshAndWoundThePlayer) {
    load(0);
    ASSERT_TRUE(NavMesh::hasMesh());
    ASSERT_TRUE(g.runUntil([&] { return !soldiers().empty(); }, 15.0));
    EXPECT_TRUE(g.log().contains("Spawn Wave: "));
    for (enemyai::CharacterAI* s : soldiers()) {
        const Vec3 p = s->transform().position();
        const std::optional<Vec3> onMesh = NavMesh::samplePosition(p, kOnMeshTolerance);
        ASSERT_TRUE(onMesh.has_value());
        EXPECT_LT((*onMesh - p).magnitude(), kOnMeshTolerance);
    }
    PlayerController& pc = player();
    const float full = pc.hitpoints;
    EXPECT_TRUE(g.runUntil([&] { return pc.hitpoints < full; }, kFightSeconds));
    EXPECT_EQ(g.log().errorCount(), 0);
}

// Map 1's player comes in from -z and map 2's from +z, each facing the far
// side where the soldiers come from, and still so once the look has settled.
TEST_F(CampaignScene, ThePlayerStartsFacingTheSideTheSoldiersComeFrom) {
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        load(level);
        g.runFor(1.0);
        const Vec3 forward = player().transform().forward();
        const float farSide = level == 0 ? 1.0f : -1.0f;
        EXPECT_GT(forward.z * farSide, 0.9f);
        EXPECT_LT(player().transform().position().z * farSide, 0.0f) << "on the near side";
    }
}

TEST_F(CampaignScene, PlayerDeathShowsTheFailPanelAndFreezesTime) {
    load(0);
    SceneObject* fail = named(campaignscene::kFailPanelName);
    ASSERT_NE(fail, nullptr);
    EXPECT_FALSE(fail->activeSelf());
    // The manager writes its fail results into texts on this panel, not the other one.
    CampaignModeManager& m = manager();
    for (const auto* t :
         {&m.totalEnemyKillsOnFail, &m.totalHeadshotOnFail, &m.levelRewardOnFail, &m.totalRewardOnFail}) {
        ASSERT_TRUE(*t);
        const Transform* up = (*t)->object().transform().parent();
        while (up && up != &fail->transform()) up = up->parent();
        EXPECT_NE(up, nullptr) << (*t)->object().name;
    }
    SceneObject& body = player().object();
    player().hitpoints = 0;
    ASSERT_TRUE(g.runUntil([&] { return fail->activeSelf(); }, 2.0));
    EXPECT_FALSE(body.activeSelf());
    EXPECT_FALSE(named(campaignscene::kCompletePanelName)->activeSelf());
    ASSERT_TRUE(g.runUntil([] { return Time::timeScale() == 0.0f; }, 5.0));
    // Frozen: no more waves come while the result screen is up.
    const size_t before = soldiers().size();
    g.runFor(10.0);
    EXPECT_EQ(soldiers().size(), before);
    EXPECT_TRUE(fail->activeSelf());
    EXPECT_EQ(g.log().errorCount(), 0);
}

// The whole level: the quota of soldiers falls, the waves stop, the boss
// comes on the mesh near the player, and its removal completes the level.
TEST_F(CampaignScene, MeetingTheQuotaBringsTheBossWhoseRemovalCompletesTheLevel) {
    load(0);
    CampaignModeManager& m = manager();
    PlayerController& pc = player();
    BossDie* boss = nullptr;
    const bool bossCame = g.runUntil(
        [&] {
            pc.hitpoints = pc.maxhitpoints;  // the player outlives the fight
            for (auto* d : g.scene().findObjectsOfType<enemyai::CharacterDamage>())
                if (d->hasHitPointsLeft() && !d->object().getComponentInParent<BossDie>()) d->ApplyDamage(1e6f);
            boss = g.scene().findObjectOfType<BossDie>();
            return boss != nullptr;
        },
        kFightSeconds);
    ASSERT_TRUE(bossCame);
    // A wave still being created when the quota is met finishes, so more may fall.
    EXPECT_GE(m.totalkilling, m.TotalEnemy);
    EXPECT_EQ(m.TotalEnemyTxt->text, std::to_string(m.totalkilling) + "/4");
    EXPECT_FALSE(m.waveManager->enabled());
    const Vec3 at = boss->transform().position();
    EXPECT_TRUE(NavMesh::samplePosition(at, kOnMeshTolerance).has_value());
    EXPECT_LE((at - pc.transform().position()).magnitude(), 30.0f + 1.0f);
    EXPECT_TRUE(pc.object().activeSelf());

    destroy(&boss->object());
    SceneObject* complete = named(campaignscene::kCompletePanelName);
    ASSERT_TRUE(g.runUntil([&] { return complete->activeSelf(); }, 5.0));
    EXPECT_FALSE(named(campaignscene::kFailPanelName)->activeSelf());
    EXPECT_EQ(g.log().errorCount(), 0);
}

// Either result panel freezes the game a second or two after it shows; its
// numbers count up on real time, so the reward still reaches its end.
TEST_F(CampaignScene, EitherResultPanelCountsItsNumbersToTheEndWhileTheGameIsFrozen) {
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "failed");
        load(2);
        CampaignModeManager& m = manager();
        m.totalkilling = 10;
        m.totalHeadShot = 3;
        if (complete) CrossSceneState::current().levelComplete = true;
        else player().hitpoints = 0;
        ASSERT_TRUE(g.runUntil([] { return Time::timeScale() == 0.0f; }, 5.0));
        g.runFor(12.0);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        const std::vector<std::string> shown =
            complete ? std::vector<std::string>{m.totalEnemyKillsOnCompletion->text, m.totalHeadshotOnCompletion->text,
                                                m.levelRewardOnCompletion->text, m.totalRewardOnCompletion->text}
                     : std::vector<std::string>{m.totalEnemyKillsOnFail->text, m.totalHeadshotOnFail->text,
                                                m.levelRewardOnFail->text, m.totalRewardOnFail->text};
        EXPECT_EQ(shown, (std::vector<std::string>{"10", "3", "130", "630"}));
    }
}

// A second press of next level before the level reloads skips no level.
TEST_F(CampaignScene, NextLevelPressedTwiceLoadsTheNextLevelOnce) {
    load(0);
    const int before = g.log().count("Loaded scene \"FpsGamePlay\"");
    manager().NextLevel();
    manager().NextLevel();
    g.runFrames(2);
    EXPECT_EQ(SavedKeys::CurrentLevel.read(), 1);
    EXPECT_EQ(g.log().count("Loaded scene \"FpsGamePlay\""), before + 1);
    EXPECT_EQ(g.log().count("Next Level #: "), 1);
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(CampaignScene, HeadlessRunnerPlaysItCleanly) {
    const testing_support::ScratchFolder scratch("fps-campaignscene");
    const fs::path dir = scratch.path();
    const fs::path log = dir / "c3.log";
    const std::string cmd = std::string(FPS_BINARY) + " --headless --scene 3 --seconds 30 --store " +
                            (dir / "p.db").string() + " --log " + log.string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string text = slurp(log);
    EXPECT_NE(text.find("Loaded scene \"FpsGamePlay\""), std::string::npos);
    EXPECT_NE(text.find("Spawn Wave: "), std::string::npos);
    EXPECT_EQ(text.find("ERROR "), std::string::npos) << text;
}

}  // namespace

// The load bakes the campaign's mesh: it is there before the first frame, and
// the first soldier's first path costs a search, not a bake.
TEST(CampaignSceneLoad, TheMeshIsBakedAtLoadAndTheFirstSoldierPathBakesNothing) {
    TestGame g;
    registerScenes(g.engine().director());
    const NavigationSystem& nav = g.engine().system<NavigationSystem>();
    const int bakesBefore = nav.bakeCount();
    g.engine().loadSceneNow(3);
    ASSERT_EQ(g.scene().buildIndex(), 3);
    EXPECT_TRUE(nav.meshReady());
    EXPECT_EQ(nav.bakeCount(), bakesBefore + 1);
    EXPECT_EQ(nav.pathCount(), 0);
    ASSERT_TRUE(g.runUntil([&] { return nav.pathCount() > 0; }, 30.0)) << "no soldier asked for a path";
    EXPECT_EQ(nav.bakeCount(), bakesBefore + 1);
}
