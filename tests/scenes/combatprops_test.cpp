// The ammunition spots of the fights: one a few steps from every player spawn
// point of every yard, and each one filling again after the player emptied it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/loop/sharedinstances.h"
#include "engine/math/vec3.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/layermask.h"
#include "engine/physics/physics.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/gamemanager.h"
#include "game/core/scenelist.h"
#include "game/player/pickuprespawn.h"
#include "game/player/selectedguns.h"
#include "game/player/weaponselector.h"
#include "scenes/buildlist.h"
#include "scenes/combatprops.h"
#include "scenes/levelbuilders.h"
#include "scenes/playerrig.h"
#include "scenes/playerweapons.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// A player walks 4 units a second: within 3 seconds of any spawn point.
constexpr float kMostSteps = 12.0f;
// The sight ray starts this far above the spawn point rather than on the ground, where the floor
// itself could be what it meets.
constexpr float kWaist = 0.8f;

// Pools the spawn points of the yards of one scene. The campaign keeps its lists on its own
// manager, found in the scene, while the matches keep one list per map on the shared GameManager.
// Both managers are used unchecked, so the scene must be loaded before this is called.
std::vector<Vec3> playerSpawns(Scene& scene, int index) {
    std::vector<Vec3> at;
    if (index == SceneList::CampaignIndex) {
        auto* m = scene.findObjectOfType<CampaignModeManager>();
        for (const auto* list : {&m->playerSpawnPosition, &m->playerSpawnPositionFor2ndMode})
            for (const auto& p : *list) at.push_back(p->transform().position());
        return at;
    }
    GameManager* gm = engine::Shared::get<GameManager>();
    for (const auto* list : {&gm->playerSpawnsMap1, &gm->playerSpawnsMap2, &gm->playerSpawnsMap3})
        for (const auto& p : *list) at.push_back(p->position());
    return at;
}

}  // namespace

TEST(AmmoSpots, EveryPlayerSpawnPointOfEveryYardHasOneAFewStepsAwayInTheOpen) {
    const struct {
        const char* name;
        int index;
    } scenes[] = {{"team match", SceneList::TDMIndex},
                  {"grenade match", SceneList::GrenadeIndex},
                  {"campaign", SceneList::CampaignIndex}};
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.name);
        // A game of its own for each scene, so no spot or manager of the scene before is counted.
        TestGame g;
        registerScenes(g.engine().director());
        g.engine().loadSceneNow(s.index);
        g.frame();
        std::vector<Vec3> spots;
        for (PickupRespawn* spot : g.scene().findObjectsOfType<PickupRespawn>(true))
            spots.push_back(spot->transform().position());
        // Without these two asserts an empty list would mislead: no spawns would check nothing and
        // pass, and no spots would leave the distance at the float maximum.
        ASSERT_FALSE(spots.empty());
        const std::vector<Vec3> spawns = playerSpawns(g.scene(), s.index);
        ASSERT_FALSE(spawns.empty());
        // The player's body and the pickups' own volumes are not in the way.
        const LayerMask scenery = LayerMask::defaultLayers() & ~LayerMask::layer(playerrig::kPlayerLayer);
        for (const Vec3& spawn : spawns) {
            float nearest = std::numeric_limits<float>::max();
            Vec3 best;
            for (const Vec3& spot : spots) {
                // Measured on the ground plane: a spot at (3, 1, 4) is 5 away from a spawn at the
                // origin, whatever the heights.
                const float d = (Vec3{spot.x, 0, spot.z} - Vec3{spawn.x, 0, spawn.z}).magnitude();
                if (d < nearest) {
                    nearest = d;
                    best = spot;
                }
            }
            EXPECT_LE(nearest, kMostSteps) << "from " << spawn.x << "," << spawn.z;
            const Vec3 from = spawn + Vec3{0, kWaist, 0};
            const Vec3 way = best - from;
            // The ray is as long as the way to the spot, so scenery behind it does not count. Only
            // the nearest spot is tried: if that one is blocked the check fails, even with a
            // second one in reach.
            EXPECT_FALSE(Physics::raycast(from, way.normalized(), way.magnitude(), scenery).has_value())
                << "something stands between " << spawn.x << "," << spawn.z << " and its ammunition";
        }
    }
}

TEST(AmmoSpots, AnEmptiedSpotFillsAgainTwentySecondsLaterWithTwoClipsOfTheGunInHand) {
    TestGame g;
    levelbuilders::block(g.scene(), "Floor", {-10, -1, -10}, {10, 0, 10}, nullptr);
    SceneObject* body = playerrig::placePlayerRig({});
    g.runFor(1.0);
    auto* ws = body->getComponent<WeaponSelector>();
    ASSERT_EQ(ws->activeWeapon(), 1) << "the pistol: a clip of 12";
    // Emptied first, so the counts below are the spot's gifts alone: 0 + 2 x 12 = 24, then 24 + 24
    // = 48.
    ws->WeaponsAmmo[1] = 0;

    combatprops::placeAmmoSpot(g.scene(), "AmmoSpot", {}, combatprops::ammoSupply());
    auto* spot = g.scene().findObjectOfType<PickupRespawn>();
    g.runFor(0.5);
    EXPECT_EQ(ws->WeaponsAmmo[1], 24);
    EXPECT_FALSE(spot->current) << "taken";

    // The spot has now lain for 0.5 + 19 = 19.5 seconds, just short of the refill. The next second
    // carries it past 20.
    g.runFor(19.0);
    EXPECT_EQ(ws->WeaponsAmmo[1], 24);
    EXPECT_FALSE(spot->current);
    g.runFor(1.0);
    EXPECT_EQ(ws->WeaponsAmmo[1], 48) << "back on the spot, under the player, and taken again";

    // With the knife in hand it has nothing to give and stays for later.
    body->transform()
        .find(playerrig::kHudName)
        ->find(playerweapons::kWeaponsPanelName)
        ->object()
        .getComponent<SelectedGuns>()
        ->gunselection(0);
    // Long enough for one more refill after the second taking. The pickup then stays, and neither
    // the knife's -1 nor the pistol's 48 moves, so a gun that is not in hand gets nothing.
    g.runFor(20.5);
    EXPECT_TRUE(spot->current);
    EXPECT_EQ(ws->WeaponsAmmo[0], -1);
    EXPECT_EQ(ws->WeaponsAmmo[1], 48);
}
