/*
 * Plays the boss encounter in a small test scene and checks what each moment of it leaves visible.
 * The fixture's make builds floor, campaign manager, player and encounter, and runs one frame; the
 * tests then call BossSpawn and advance game time across its two waits, first to the cut scene and
 * then to the boss. Manager and encounter share the player and HUD, which are hidden during the
 * cut scene and must come back even when no boss can be placed. The last test follows the
 * levelComplete flag from a boss's removal to the manager that clears it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/navmesh.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/boxcollider.h"
#include "game/campaign/bossdie.h"
#include "game/campaign/bossspawning.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/crossscenestate.h"
#include "game/core/savedkeys.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// The encounter as the level designer gives it: three bosses, a 4 s wait, a
// 6.2 s cut scene, the boss within 30 units of the player.
constexpr int kBosses = 3;
constexpr double kWait = 4.0;
constexpr double kCutScene = 6.2;
constexpr float kScatter = 30.0f;


// The number in the name is how the tests tell which template was spawned.
Template bossTemplate(int k) {
    return Template("Boss" + std::to_string(k), [](SceneObject& root) { root.addComponent<BossDie>(); });
}

// Three hidden cut scenes under a map's holder.
SceneObject* holder(const std::string& name) {
    SceneObject* h = createObject(name);
    for (int k = 0; k < kBosses; ++k)
        createObject(name + "Scene" + std::to_string(k), &h->transform())->setActive(false);
    return h;
}

class BossTest : public ::testing::Test {
protected:
    // A 200 m floor with its mesh baked (unless `walkable` is false), the
    // campaign's player and HUD, and the encounter at `level`.
    BossSpawning& make(int level, bool walkable = true) {
        // Flag and level are set before the objects exist, so the first frame below starts from
        // them.
        CrossSceneState::current().levelComplete = false;
        SavedKeys::CurrentLevel.write(level);
        if (walkable) {
            SceneObject* floor = createObject("Floor");
            // The box is one unit high and centred at -0.5, so its top lies at y = 0, the height
            // at which a placed boss is expected.
            floor->transform().setPosition({0, -0.5f, 0});
            floor->addComponent<BoxCollider>()->setSize({200, 1, 200});
            // Baking comes after the collider is in place, since the floor is what the mesh has to
            // cover.
            NavMesh::bake();
        }
        manager = createObject("CampaignModeManager")->addComponent<CampaignModeManager>();
        manager->player = createObject("Player");
        manager->player->transform().setPosition({5, 0, 5});
        manager->playerUIPanel = {createObject("Hud")};
        boss = createObject("BossSpawning")->addComponent<BossSpawning>();
        boss->Boss = {bossTemplate(0), bossTemplate(1), bossTemplate(2)};
        boss->Map1Parent = holder("Map1Holder");
        boss->Map2Parent = holder("Map2Holder");
        boss->BossSpawnCutScene = {createObject("CutSceneCamera")};
        boss->BossSpawnCutScene[0]->transform().setPosition({40, 3, 40});
        game->frame();
        return *boss;
    }
    SceneObject* cutScene(bool mapTwo, int k) {
        return &(mapTwo ? boss->Map2Parent : boss->Map1Parent)->transform().child(k)->object();
    }
    std::vector<SceneObject*> bosses() {
        std::vector<SceneObject*> out;
        for (const auto& o : game->scene().objects())
            if (!o->isDestroyed() && o->getComponent<BossDie>()) out.push_back(o.get());
        return out;
    }
    bool playerAndHudShown() const { return manager->player->activeSelf() && manager->playerUIPanel[0]->activeSelf(); }

    std::unique_ptr<TestGame> game = std::make_unique<TestGame>();
    CampaignModeManager* manager = nullptr;
    BossSpawning* boss = nullptr;
};

TEST_F(BossTest, LevelPicksMapCutSceneAndBoss) {
    struct Case {
        int level;
        bool mapTwo;
        int k;
    };
    // An even level plays on map 1 and an odd one on map 2, while scene and boss follow the level
    // modulo three: level 3 gives map 2 with scene 0 and Boss0.
    for (const Case& c : {Case{0, false, 0}, Case{1, true, 1}, Case{2, false, 2}, Case{3, true, 0}}) {
        SCOPED_TRACE(c.level);
        game.reset();  // a fresh engine per case, the last one gone first
        game = std::make_unique<TestGame>();
        make(c.level).BossSpawn();

        // The checks straddle both deadlines: the player is still shown at 3.9 s and hidden at 4.1
        // s, still hidden at 10.1 s and back at 10.3 s, around the cut scene's end at 4 + 6.2 =
        // 10.2 s.
        game->runFor(kWait - 0.1);
        EXPECT_TRUE(playerAndHudShown());
        game->runFor(0.2);
        EXPECT_FALSE(playerAndHudShown());
        for (bool two : {false, true})
            for (int k = 0; k < kBosses; ++k)
                EXPECT_EQ(cutScene(two, k)->activeSelf(), two == c.mapTwo && k == c.k) << two << k;
        // Map 2 gathers the cut-scene pieces under its holder.
        const Transform& piece = boss->BossSpawnCutScene[0]->transform();
        EXPECT_EQ(piece.parent() == &boss->Map2Parent->transform(), c.mapTwo);

        game->runFor(kCutScene - 0.2);
        EXPECT_FALSE(playerAndHudShown());
        EXPECT_TRUE(bosses().empty());
        game->runFor(0.2);
        EXPECT_TRUE(playerAndHudShown());
        EXPECT_FALSE(cutScene(c.mapTwo, c.k)->activeSelf());
        const auto placed = bosses();
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0]->name.rfind("Boss" + std::to_string(c.k), 0), 0u) << placed[0]->name;
        const Vec3 at = placed[0]->transform().position();
        EXPECT_LE((at - manager->player->transform().position()).magnitude(), kScatter + 1.0f);
        EXPECT_NEAR(at.y, 0.0f, 0.5f);  // on the floor
    }
}

TEST_F(BossTest, NoWalkableGroundLeavesTheLevelWithoutABoss) {
    make(0, false).BossSpawn();
    // 10.7 s, half a second past the end of the cut scene, so a boss would have appeared by now.
    game->runFor(kWait + kCutScene + 0.5);
    EXPECT_TRUE(bosses().empty());
    EXPECT_TRUE(playerAndHudShown());
}

TEST_F(BossTest, MissingBossOrCutSceneIsLoggedAndSkipped) {
    BossSpawning& b = make(2);
    // Level 2 needs template 2 and scene 2 of map 1; resizing leaves template 0 alone and the null
    // holder takes away the scenes.
    b.Boss.resize(1);
    b.Map1Parent = nullptr;
    b.BossSpawn();
    game->runFor(kWait + kCutScene + 0.5);
    EXPECT_TRUE(bosses().empty());
    EXPECT_TRUE(playerAndHudShown());
    EXPECT_TRUE(game->log().contains("no cut scene 2"));
    EXPECT_TRUE(game->log().contains("no boss template 2"));
}

TEST_F(BossTest, RemovingTheBossCompletesTheLevelAndTheNextStartClearsIt) {
    make(0);
    SceneObject* placed = instantiate(bossTemplate(0));
    destroy(placed);
    game->frame();
    EXPECT_TRUE(CrossSceneState::current().levelComplete);
    game->runFrames(2);
    EXPECT_FALSE(CrossSceneState::current().levelComplete);  // the manager took it

    // Leaving the scene removes the boss too; the next level's start clears the flag.
    instantiate(bossTemplate(0));
    game->loadScene(3, "NextCampaign",
                    [](Scene&) { createObject("CampaignModeManager")->addComponent<CampaignModeManager>(); });
    // The flag is still up here because the new scene's manager has not run a frame yet.
    EXPECT_TRUE(CrossSceneState::current().levelComplete);
    game->frame();
    EXPECT_FALSE(CrossSceneState::current().levelComplete);
}

}  // namespace
