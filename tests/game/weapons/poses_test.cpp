// What sets the guns apart in the run and retract poses.
#include <gtest/gtest.h>

#include "engine/math/vec3.h"
#include "weaponfixture.h"

using namespace engine;
using namespace weapontest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shooter, the crossbow and the grenade launcher fire out of a run and
// end it; the other guns cannot fire while the player runs.
TEST_F(WeaponTest, FireWhileRunningShootsAndEndsTheRunOnlyForSomeGuns) {
    const struct {
        const char* name;
        int weapon;
        bool fires;
    } guns[] = {{"shooter", kPistol, true},
                {"crossbow", kCrossbow, true},
                {"grenade launcher", kGrenadeLauncher, true},
                {"dual pistols", kDualPistols, false},
                {"machine gun", kMachineGun, false},
                {"shotgun", kShotgun, false},
                {"sniper", kSniper, false},
                {"rocket launcher", kRocket, false}};
    for (const auto& w : guns) {
        SCOPED_TRACE(w.name);
        GunBase& gun = draw(w.weapon);
        gun.ammo = ws->WeaponsAmmo[static_cast<size_t>(w.weapon)] = 10;
        g.hold("Fire2");
        g.axis("Vertical", 1);
        ASSERT_TRUE(g.runUntil([&] { return pc->running; }, 3.0));
        g.runFor(0.2);
        const int clip = gun.currentammo;
        g.hold("Fire1");
        g.frame();
        EXPECT_EQ(gun.currentammo, w.fires ? clip - 1 : clip);
        EXPECT_EQ(pc->running, !w.fires) << "firing ends the run";
        g.release("Fire1");
        g.release("Fire2");
        g.axis("Vertical", 0);
        g.runFor(1.0);
    }
}

TEST_F(WeaponTest, EachGunMovesTowardsItsRetractPoseAtItsOwnPace) {
    const struct {
        const char* name;
        int weapon;
        float perFrame;  // speed 1 and 60 frames a second
    } guns[] = {{"shooter", kPistol, 2 * kFrame},
                {"dual pistols", kDualPistols, kFrame},
                {"machine gun", kMachineGun, 5 * kFrame},
                {"shotgun", kShotgun, 4 * kFrame},
                {"sniper", kSniper, 2 * kFrame},
                {"crossbow", kCrossbow, 5 * kFrame},
                // Two steps out, and the hold-to-aim rule's step back to the hip every frame.
                {"rocket launcher", kRocket, kFrame},
                {"grenade launcher", kGrenadeLauncher, 2 * kFrame}};
    for (const auto& w : guns) {
        SCOPED_TRACE(w.name);
        GunBase& gun = draw(w.weapon);
        ASSERT_FLOAT_EQ(gun.speed, 1.0f);
        g.runFor(1.2);  // the draw's move to the hip pose is over
        const Vec3 before = gun.transform().localPosition();
        tap("Melee");
        ASSERT_TRUE(gun.retract);
        EXPECT_NEAR((gun.transform().localPosition() - before).magnitude(), w.perFrame, 1e-4f);
        g.frame();
        EXPECT_NEAR((gun.transform().localPosition() - before).magnitude(), 2 * w.perFrame, 1e-4f);
        ASSERT_TRUE(g.runUntil([&] { return !gun.retract; }, 2.0));
        g.runFor(1.2);
    }
}

}  // namespace
