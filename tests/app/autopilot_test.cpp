// The autopilot sees what a player sees: soldiers of the other side in the view with
// nothing solid between, never one behind a wall.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot.h"
#include "app/autopilotsight.h"
#include "engine/camera/camera.h"
#include "engine/physics/charactermover.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/enemytemplates.h"
#include "scenes/combatprops.h"
#include "scenes/playerrig.h"
#include "support/testgame.h"
#include "tests/packages/enemyai/enemyaifixtures.h"

using namespace engine;
using enemyai_test::bake;
using enemyai_test::floorOnly;
using enemyai_test::spawn;
using enemyai_test::wallAcross;
using testing_support::TestGame;

namespace {

// A soldier that stands and holds its fire, so only what the autopilot sees decides.
SceneObject* standingSoldier(const Template& t, Vec3 feet) {
    SceneObject* s = spawn(t, feet, 180);
    auto* ai = s->getComponent<enemyai::CharacterAI>();
    ai->moveSpeed = 0;
    ai->turnSpeed = 0;
    ai->setEnabled(false);
    return s;
}

}  // namespace

TEST(AutopilotSight, SeesOnlyEnemiesInViewWithAClearLine) {
    struct Case {
        const char* what;
        bool wall;
        bool friendly;
        Vec3 feet;
        size_t seen;
    };
    const Case cases[] = {
        {"an enemy on open ground ahead", false, false, {0, 0, 12}, 1},
        {"an enemy behind a wall", true, false, {0, 0, 12}, 0},
        {"an enemy behind the player's back", false, false, {0, 0, -12}, 0},
        {"a soldier of the player's side", false, true, {0, 0, 12}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        floorOnly(60, 60);
        if (c.wall) wallAcross(6, -10, 10);
        bake();
        SceneObject* body = playerrig::placePlayerRig({0, 0, 0});
        standingSoldier(c.friendly ? enemyai::EnemyTemplates::friendlyBot() : enemyai::EnemyTemplates::soldier(),
                        c.feet);
        g.runFor(0.2);
        const Transform& eye = Camera::main()->transform();
        const app::View view{eye.position(), eye.forward(), 30, 16.0f / 9.0f};
        EXPECT_EQ(app::AutopilotSight().enemies(g.scene(), view, body).size(), c.seen);
    }
}

// A player who knows the map knows where its ammunition boxes lie, the one
// behind a wall and the one at the player's back too; a box seen gone is forgotten.
TEST(AutopilotSight, KnowsTheMapsAmmunitionBoxesFromTheStartAndForgetsOneSeenTaken) {
    TestGame g;
    floorOnly(60, 60);
    wallAcross(6, -10, 10);
    bake();
    SceneObject* body = playerrig::placePlayerRig({0, 0, 0});
    combatprops::placeAmmoPickup(g.scene(), "BehindTheWall", 1, 24, {0, 0, 12});
    combatprops::placeAmmoPickup(g.scene(), "AtTheBack", 1, 24, {0, 0, -8});
    SceneObject* ahead = combatprops::placeAmmoPickup(g.scene(), "Ahead", 1, 24, {2, 0, 4});
    g.runFor(0.2);
    const Transform& eye = Camera::main()->transform();
    const app::View view{eye.position(), eye.forward(), 30, 16.0f / 9.0f};
    app::AutopilotSight sight;
    sight.notePickups(g.scene(), view, body);
    for (Vec3 from : {Vec3{0, 0, 13}, Vec3{0, 0, -9}, Vec3{2, 0, 3}}) {
        const std::optional<Vec3> p = sight.nearestPickup(from);
        ASSERT_TRUE(p.has_value());
        EXPECT_LT(std::hypot(p->x - from.x, p->z - from.z), 1.5f) << from.z;
    }
    destroy(ahead);
    g.runFor(0.2);
    sight.notePickups(g.scene(), view, body);
    const std::optional<Vec3> near = sight.nearestPickup({2, 0, 3});
    ASSERT_TRUE(near.has_value());
    EXPECT_GT(std::hypot(near->x - 2, near->z - 3), 4.0f) << "the box ahead was taken";
}

TEST(Autopilot, FiresAtAnEnemyInSightAndNeverAtOneBehindAWall) {
    for (const bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "behind a wall" : "in the open");
        TestGame g;
        floorOnly(60, 60);
        if (wall) wallAcross(6, -10, 10);
        bake();
        playerrig::placePlayerRig({0, 0, 0});
        // A little to the right: the view must turn onto it.
        standingSoldier(enemyai::EnemyTemplates::soldier(), {3, 0, 12});
        g.frame();
        app::Autopilot pilot(g.engine(), app::AutoplayMode::Scenes, 7, 0, [](const std::string&) {});
        bool fired = false;
        for (int f = 0; f < 180; ++f) {
            pilot.step(f * g.frameTime());
            g.frame();
            fired = fired || g.engine().controls().button("Fire1");
        }
        EXPECT_EQ(fired, !wall);
    }
}

// An enemy at arm's length is fought stepping back; one at a fighting distance
// is fought from where the player stands, side-stepping only.
TEST(Autopilot, StepsBackFromAnEnemyAtArmsLengthAndHoldsItsGroundFurtherOff) {
    struct Case {
        float enemyAhead;
        bool stepsBack;
    };
    for (const Case c : {Case{4, true}, Case{10, false}}) {
        SCOPED_TRACE(c.enemyAhead);
        TestGame g;
        floorOnly(60, 60);
        bake();
        SceneObject* player = playerrig::placePlayerRig({0, 0, 0});
        SceneObject* enemy = standingSoldier(enemyai::EnemyTemplates::soldier(), {0, 0, c.enemyAhead});
        g.frame();
        app::Autopilot pilot(g.engine(), app::AutoplayMode::Scenes, 7, 0, [](const std::string&) {});
        auto apart = [&] { return distance(player->transform().position(), enemy->transform().position()); };
        // A second to see and turn onto the enemy, then a second and a half of the fight.
        int f = 0;
        for (; f < 60; ++f, g.frame()) pilot.step(f * g.frameTime());
        const float before = apart();
        for (; f < 150; ++f, g.frame()) pilot.step(f * g.frameTime());
        const float backed = apart() - before;
        if (c.stepsBack) EXPECT_GT(backed, 1.5f);
        else EXPECT_LT(std::fabs(backed), 1.0f);
    }
}
