// The autopilot sees what a player sees: soldiers of the other side in the view with
// nothing solid between, never one behind a wall.
#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "app/autopilotsight.h"
#include "engine/camera/camera.h"
#include "engine/physics/charactermover.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/enemytemplates.h"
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
