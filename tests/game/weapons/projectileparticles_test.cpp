/*
 * Exercises the projectile launcher in a small test game: choosing a kind, firing it, timing the
 * fire and sharing the last started instance. The fixture builds one launcher with three kinds and
 * two spawn points that differ in place and direction, so a copy's position and velocity tell
 * which point it came from. Tests set the launcher's public fields directly, call Switch or Fire,
 * and then inspect the scene's objects by name. Where start-up, physics or timers matter, the game
 * has to run some frames before the result is read.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spherecollider.h"
#include "game/weapons/projectileparticles.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// With forces from 100 to 300, this mass and a step of 0.02, launch speeds lie between 100 / 2 x
// 0.02 = 1 and 300 / 2 x 0.02 = 3.
constexpr float kMass = 2.0f;
constexpr float kFixedStep = 0.02f;

bool near(Vec3 a, Vec3 b) { return (a - b).magnitude() < 1e-4f; }

Template bomb(const std::string& name) {
    return Template(name, [](SceneObject& root) {
        // Each copy's shape sits apart (above its origin), so copies made at
        // one point do not shove each other and change their speeds.
        static int made = 0;
        auto* shape = root.addComponent<SphereCollider>();
        shape->setRadius(0.1f);
        // The counter is shared by all templates made here and goes on across tests. Neighbouring
        // shapes are 2 apart with a radius of 0.1, which leaves a gap of 1.8 whatever the count
        // has reached.
        shape->setCenter({0, 2.0f * static_cast<float>(++made), 0});
        Rigidbody* body = root.addComponent<Rigidbody>();
        body->setMass(kMass);
        // Without gravity the velocity comes from the launch force alone, so its direction can be
        // compared with the spawn point's.
        body->setUseGravity(false);
    });
}

ProjectileKind kind(const std::string& name, bool pellets = false, int count = 0) {
    ProjectileKind k;
    k.name = name;
    k.bombPrefab = bomb(name);
    k.min = 100.0f;
    k.max = 300.0f;
    k.shotgunBehavior = pellets;
    k.shotgunPellets = count;
    return k;
}

Transform* locator(const std::string& name, Vec3 position, Quat rotation) {
    SceneObject* o = createObject(name);
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    return &o->transform();
}

// Sets up kinds 0 Grenade, 1 Shell with six pellets and 2 Rocket. The pellet point is turned 90
// degrees about y, so its forward is +x while the main point's is +z.
class ProjectileLauncher : public ::testing::Test {
protected:
    ProjectileLauncher() {
        launcher = createObject("Launcher")->addComponent<ProjectileParticles>();
        launcher->spawnLocator = locator("Spawn", {0, 10, 0}, Quat::euler(0, 0, 0));
        launcher->shotgunLocator = locator("Pellets", {5, 10, 0}, Quat::euler(0, 90, 0));
        launcher->bombList = {kind("Grenade"), kind("Shell", true, 6), kind("Rocket")};
    }

    std::vector<SceneObject*> copies(const std::string& name) {
        std::vector<SceneObject*> out;
        for (const auto& o : g.scene().objects())
            if (!o->isDestroyed() && o->name == name) out.push_back(o.get());
        return out;
    }

    TestGame g;
    ProjectileParticles* launcher = nullptr;
};

TEST_F(ProjectileLauncher, SwitchWrapsAtBothEnds) {
    // start kind, step, expected kind (three kinds)
    for (auto [from, step, expected] :
         std::vector<std::tuple<int, int, int>>{{0, -1, 2}, {2, 1, 0}, {2, 2, 0}, {0, 1, 1}, {1, -1, 0}, {1, 0, 1}}) {
        // Leaving the list at either end lands on the opposite end and carries no remainder: from
        // 2 by 2 gives 0, where a modulo of three would give 1.
        launcher->bombType = from;
        launcher->Switch(step);
        EXPECT_EQ(launcher->bombType, expected) << "from " << from << " by " << step;
    }
    launcher->bombList.clear();
    launcher->Switch(-1);
    EXPECT_EQ(launcher->bombType, 0) << "an empty list keeps a usable index";
}

TEST_F(ProjectileLauncher, PelletKindLaunchesMainCopyAndEachPelletWithItsOwnForce) {
    launcher->bombType = 1;
    launcher->Fire();
    std::vector<SceneObject*> shells = copies("Shell");
    // One main copy from the spawn point plus the six pellets.
    ASSERT_EQ(shells.size(), 7u);
    int atSpawn = 0;
    int atPellets = 0;
    for (SceneObject* s : shells) {
        if (near(s->transform().position(), {0, 10, 0})) ++atSpawn;
        if (near(s->transform().position(), {5, 10, 0})) ++atPellets;
    }
    EXPECT_EQ(atSpawn, 1);
    EXPECT_EQ(atPellets, 6);

    // A plain force acts over one fixed step: speed = force / mass x step.
    g.runFor(0.05);
    std::set<float> speeds;
    for (SceneObject* s : shells) {
        const Vec3 v = s->getComponent<Rigidbody>()->velocity();
        // The points lie at x = 0 and x = 5. At 3 units a second a copy moves at most about 0.15
        // in this run, so the middle still separates them.
        const bool pellet = s->transform().position().x > 2.5f;
        const Vec3 along = pellet ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
        EXPECT_NEAR(dot(v.normalized(), along), 1.0f, 1e-3f);
        EXPECT_GE(v.magnitude(), 100.0f / kMass * kFixedStep - 1e-3f);
        EXPECT_LE(v.magnitude(), 300.0f / kMass * kFixedStep + 1e-3f);
        // A set keeps equal speeds once, so its size falls below seven if two copies share a
        // force.
        speeds.insert(v.magnitude());
    }
    EXPECT_EQ(speeds.size(), 7u) << "every copy draws its own force";
}

TEST_F(ProjectileLauncher, PlainKindLaunchesOneCopy) {
    launcher->bombType = 2;
    launcher->Fire();
    EXPECT_EQ(copies("Rocket").size(), 1u);
    EXPECT_TRUE(copies("Shell").empty());
}

TEST_F(ProjectileLauncher, FiringTimerFollowsTheFiringFlagAndIsNeverReset) {
    // Lets the launcher start before the flag is raised, so the timed half second holds only
    // firing frames.
    g.runFrames(1);
    launcher->firing = true;
    g.runFor(0.5);
    const float afterShot = launcher->firingTimer;
    EXPECT_NEAR(afterShot, 0.5f, 0.02f);
    launcher->firing = false;  // a blocked attempt
    g.runFor(0.5);
    EXPECT_FLOAT_EQ(launcher->firingTimer, afterShot);
    launcher->firing = true;
    g.runFor(0.25);
    // The timer goes on from the half second it kept, to about 0.75, instead of starting again at
    // zero.
    EXPECT_NEAR(launcher->firingTimer, afterShot + 0.25f, 0.02f);
}

TEST_F(ProjectileLauncher, LastStartedLauncherIsTheSharedInstance) {
    g.runFrames(1);
    EXPECT_EQ(engine::Shared::get<ProjectileParticles>(), launcher);
    auto* second = createObject("Launcher 2")->addComponent<ProjectileParticles>();
    g.runFrames(1);
    EXPECT_EQ(engine::Shared::get<ProjectileParticles>(), second);
    destroy(&second->object());
    // Destroying the current instance leaves none: the first launcher is still alive but does not
    // take the place back.
    EXPECT_FALSE(engine::Shared::get<ProjectileParticles>());
}

TEST_F(ProjectileLauncher, BadSceneDataLaunchesNothingAndIsReportedOnce) {
    launcher->bombType = 7;  // e.g. set from outside
    launcher->Fire();
    launcher->Fire();
    launcher->bombList.clear();
    launcher->bombType = 0;
    launcher->Fire();
    // Three attempts fail for two reasons, an index of 7 among three kinds and then an empty list,
    // yet the log holds one line.
    EXPECT_EQ(g.log().count("ProjectileParticles on \"Launcher\": bombType does not name a kind"), 1);
    // These are the launcher and its two locators, so no copy was made.
    EXPECT_EQ(g.scene().liveObjectCount(), 3);
}

}  // namespace
