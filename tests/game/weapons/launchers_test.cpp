// The crossbow and the rocket launcher, the grenade and melee arms, what the
// guns leave in the scene, and the weapon pickups, all on the real rig.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/clipplayer.h"
#include "engine/camera/screenshake.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/time/time.h"
#include "game/player/impactdecal.h"
#include "game/player/pickup.h"
#include "game/player/tracerline.h"
#include "game/weapons/crossbow.h"
#include "game/weapons/explosionforce.h"
#include "game/weapons/flyingprojectile.h"
#include "game/weapons/meleeattack.h"
#include "game/weapons/rpg.h"
#include "game/weapons/shotgun.h"
#include "scenes/playerweapons.h"
#include "weaponfixture.h"

using namespace engine;
using namespace weapontest;

namespace {

// Recoil is applied per frame, so the expected kicks below are scaled by this length.
constexpr float kFrame = 1.0f / 60.0f;

// Adds up the "Damage" messages its object receives.
class DamageProbe : public Component {
    FPS_COMPONENT(DamageProbe)
public:
    DamageProbe() {
        operation("Damage", [this](const Value& v) {
            total += v.asFloat();
            ++hits;
        });
    }
    float total = 0.0f;
    // Counted apart from the total, so a test can wait for the first blow without knowing how much
    // damage it carries.
    int hits = 0;
};

// A wall across the player's view, `distance` ahead along +z.
SceneObject* wallAhead(float distance, const char* name = "Wall") {
    // The near face lies exactly at z = distance and the half unit of depth goes behind it, so
    // tests can compare an impact point with the distance they asked for.
    SceneObject* wall = playertest::box({-5, 0, distance}, {5, 4, distance + 0.5f}, name);
    wall->addComponent<DamageProbe>();
    return wall;
}

// Objects already marked destroyed are left out, because the scene's list may still hold them. The
// conditional binds last, so an object counts only if it is both alive and of this name.
int live(const Scene& scene, const std::string& name) {
    int n = 0;
    for (const auto& o : scene.objects()) n += !o->isDestroyed() && o->name == name ? 1 : 0;
    return n;
}

TEST_F(WeaponTest, TheCrossbowKicksByItsRecoilUntilTheFirstAimToggle) {
    auto& bow = draw<::Crossbow>(kCrossbow);
    bow.recoil = 5.0f;
    // Ten in the clip lets the three shots below follow each other without a reload coming in
    // between.
    bow.clipSize = bow.currentammo = 10;
    // Takes the view's turn across one tap, then waits for the weapon's clip to finish so that the
    // next shot is not refused. The reading comes before the wait, so later movement of the view
    // does not enter into it.
    auto shotKick = [&] {
        const float before = view->rotationY;
        tap("Fire1");
        const float kick = view->rotationY - before;
        EXPECT_TRUE(bow.cameraShake->on()) << "the view shakes while firing";
        EXPECT_TRUE(g.runUntil([&] { return !bow.myanimation->isPlaying(); }, 2.0));
        return kick;
    };
    // 5 x 1/60 x 20 is a kick of about 1.67. It is measured twice to show that the kick does not
    // belong to the first shot alone.
    EXPECT_NEAR(shotKick(), 5.0f * kFrame * 20.0f, 0.02f);
    EXPECT_NEAR(shotKick(), 5.0f * kFrame * 20.0f, 0.02f);
    tap("Aim");
    g.frame();
    // The recoil field is still 5 here, so only the aim toggle can account for the missing kick.
    EXPECT_NEAR(shotKick(), 0.0f, 0.02f);
}

TEST_F(WeaponTest, TheCrossbowsBoltFliesHurtsWhatItHitsAndGoes) {
    SceneObject* wall = wallAhead(8);
    auto& bow = draw<::Crossbow>(kCrossbow);
    // The reserve must hold something, or the reload awaited further down could not happen.
    bow.ammo = 5;
    tap("Fire1");
    EXPECT_FALSE(bow.arrow->activeSelf()) << "the bolt left the weapon";
    EXPECT_TRUE(reloading->activeSelf()) << "the one-bolt clip is empty";
    // The bolt needs time to cross the eight units, so the test polls the probe instead of
    // checking right after the shot.
    ASSERT_TRUE(g.runUntil([&] { return wall->getComponent<DamageProbe>()->hits > 0; }, 2.0));
    // The exact sum also rules out a bolt that hurts the same wall twice.
    EXPECT_FLOAT_EQ(wall->getComponent<DamageProbe>()->total, 150.0f);
    ASSERT_TRUE(reloadThrough(bow));
    EXPECT_TRUE(bow.arrow->activeSelf());
    EXPECT_EQ(bow.currentammo, 1);
    g.runFor(4.0);
    EXPECT_EQ(live(g.scene(), "Bolt"), 0);
}

TEST_F(WeaponTest, TheRocketLauncherAimsWhileTheAimControlIsHeld) {
    auto& tube = draw<RPG>(kRocket);
    g.hold("Aim");
    // The stance is read while the control is still held, since letting go changes it within a
    // frame.
    g.runFor(0.3);
    EXPECT_FLOAT_EQ(tube.nextField, 45.0f);
    EXPECT_FLOAT_EQ(tube.weaponnextfield, 20.0f);
    EXPECT_FALSE(tube.selected) << "the toggle went to the aimed stance";
    g.release("Aim");
    g.frame();
    // One frame is enough for both fields to return to their hip values: they are targets that are
    // set at once, not values that glide.
    EXPECT_FLOAT_EQ(tube.nextField, 65.0f) << "the held control has the last word";
    EXPECT_FLOAT_EQ(tube.weaponnextfield, 32.0f);
}

TEST_F(WeaponTest, ARocketExplodesWhereItLandsAndRemovesItself) {
    SceneObject* wall = wallAhead(12);
    auto& tube = draw<RPG>(kRocket);
    tube.ammo = 3;
    tap("Fire1");
    EXPECT_FALSE(tube.rocket->activeSelf());
    EXPECT_EQ(live(g.scene(), "Rocket"), 1);
    // The explosion is awaited by name and must be the only one. The rocket has to be gone by that
    // same moment, so the two never count as live together here.
    ASSERT_TRUE(g.runUntil([&] { return live(g.scene(), "Explosion") == 1; }, 2.0));
    EXPECT_EQ(live(g.scene(), "Rocket"), 0);
    EXPECT_FLOAT_EQ(wall->getComponent<DamageProbe>()->total, 150.0f);
    const ExplosionForce* blast = g.scene().findObjectOfType<ExplosionForce>();
    ASSERT_NE(blast, nullptr);
    // The wall's near face is at z = 12. Half a unit of slack covers the rocket's own size and the
    // distance it moves in a step.
    EXPECT_NEAR(blast->transform().position().z, 12.0f, 0.5f);
    ASSERT_TRUE(reloadThrough(tube));
    EXPECT_TRUE(tube.rocket->activeSelf());
    g.runFor(5.5);
    EXPECT_EQ(live(g.scene(), "Explosion"), 0);
}

TEST_F(WeaponTest, AThrownGrenadeExplodesAndLowersTheCount) {
    // Read before the throw, so the test does not depend on how many grenades the rig starts with.
    const int carried = ws->grenade;
    SceneObject* wall = wallAhead(4);
    tap("ThrowGrenade");
    // The grenade need not exist in the frame of the tap, so its appearance is polled, and the
    // count is checked only once it is out.
    ASSERT_TRUE(g.runUntil([&] { return live(g.scene(), "Grenade") == 1; }, 1.0));
    EXPECT_EQ(ws->grenade, carried - 1);
    ASSERT_TRUE(g.runUntil([&] { return live(g.scene(), "Explosion") == 1; }, 5.0));
    EXPECT_EQ(live(g.scene(), "Grenade"), 0);
    EXPECT_FLOAT_EQ(wall->getComponent<DamageProbe>()->total, 150.0f) << "it fell by the wall it struck";
}

TEST_F(WeaponTest, TheMeleeArmLandsABlowThroughHitResolution) {
    // The crate begins 1.5 units ahead of the player, close enough for the arm to reach.
    SceneObject* crate = playertest::box({-1, 0, 1.5f}, {1, 3, 2}, "Crate");
    crate->addComponent<DamageProbe>();
    tap("Melee");
    // The arm hangs under the view camera, which hangs under the head, so the path has to name all
    // three levels.
    Transform* arm = body->transform().find(std::string(playerrig::kHeadName) + "/" + playerrig::kViewCameraName + "/" +
                                            playerweapons::kMeleeArmName);
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->object().activeSelf());
    EXPECT_TRUE(gun(kPistol).retract);
    // The arm going inactive marks the end of the blow. Damage and the gun's return are checked
    // only after that.
    ASSERT_TRUE(g.runUntil([&] { return !arm->object().activeSelf(); }, 2.0));
    EXPECT_FLOAT_EQ(crate->getComponent<DamageProbe>()->total, 50.0f);
    EXPECT_EQ(arm->object().getComponent<MeleeAttack>()->blows, 1);
    EXPECT_FALSE(gun(kPistol).retract);
}

TEST_F(WeaponTest, EightPelletsLeaveEightTracersAndMarksThatExpire) {
    wallAhead(6);
    auto& gun8 = draw<::Shotgun>(kShotgun);
    // The counts below rest on this number, so a changed table stops the test here instead of
    // failing in a less obvious place.
    ASSERT_EQ(gun8.projectilecount, 8) << "the weapon table's pellet count";
    tap("Fire1");
    const auto tracers = g.scene().findObjectsOfType<TracerLine>();
    EXPECT_EQ(tracers.size(), 8u);
    // Point 1 is the tracer's far end, which must touch the wall's near face at z = 6 however the
    // pellet spread.
    for (const TracerLine* t : tracers) EXPECT_NEAR(t->position(1).z, 6.0f, 0.01f);
    const auto marks = g.scene().findObjectsOfType<ImpactDecal>();
    EXPECT_EQ(marks.size(), 8u);
    // The player looks along +z, so a mark on the near face has a normal along -z.
    for (const ImpactDecal* m : marks) EXPECT_NEAR(m->normal().z, -1.0f, 1e-3f) << "facing back at the shooter";
    g.runFor(10.0);
    EXPECT_TRUE(g.scene().findObjectsOfType<TracerLine>().empty());
    EXPECT_TRUE(g.scene().findObjectsOfType<ImpactDecal>().empty());
}

TEST_F(WeaponTest, WalkingIntoAWeaponPickupHandsOverItsLayersWeapon) {
    const struct {
        int layer;
        int weapon;
    } cases[] = {{24, kShotgun}, {25, kRocket}, {26, kMachineGun}};
    float z = 2.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        // The reference turns null once the pickup is destroyed, and that is what the wait below
        // looks for.
        Ref<SceneObject> prop = combatprops::placeWeaponPickup(g.scene(), "Pickup", c.layer, {0, 0, z});
        g.axis("Vertical", 1);
        ASSERT_TRUE(g.runUntil([&] { return !prop; }, 3.0));
        g.axis("Vertical", 0);
        g.frame();
        EXPECT_EQ(ws->currentweapon, c.weapon);
        EXPECT_TRUE(ws->Weapons[static_cast<size_t>(c.weapon)]->object().activeSelf());
        // The next pickup goes two units ahead of where the player stopped, so each walk starts
        // clear of it and has about the same length.
        z = position().z + 2.0f;
    }
}


TEST_F(WeaponTest, ABlowCutOffByASwitchPutsTheArmAwayAndTheNextBlowLands) {
    SceneObject* crate = playertest::box({-1, 0, 1.5f}, {1, 3, 2}, "Crate");
    crate->addComponent<DamageProbe>();
    Transform* arm = body->transform().find(std::string(playerrig::kHeadName) + "/" + playerrig::kViewCameraName + "/" +
                                            playerweapons::kMeleeArmName);
    ASSERT_NE(arm, nullptr);
    tap("Melee");
    ASSERT_TRUE(arm->object().activeSelf());
    // The switch comes while the arm is still out, before the blow has done any damage.
    ws->switchNow(kRifle);
    g.frame();
    EXPECT_FALSE(arm->object().activeSelf());
    // A further second gives a blow that was still pending the time to show up on the probe.
    g.runFor(1.0);
    EXPECT_FLOAT_EQ(crate->getComponent<DamageProbe>()->total, 0.0f) << "the cut blow never landed";
    draw(kPistol);
    // The pistol was retracted when the blow was cut off, so a flag left behind would show here.
    EXPECT_FALSE(gun(kPistol).retract);
    tap("Melee");
    EXPECT_TRUE(gun(kPistol).retract);
    ASSERT_TRUE(g.runUntil([&] { return !arm->object().activeSelf(); }, 2.0));
    EXPECT_FLOAT_EQ(crate->getComponent<DamageProbe>()->total, 50.0f);
}


// The bolt and the rocket go back on the weapon with the refill, at 60 % and
// 20 % of the reload clip.
TEST_F(WeaponTest, TheLoadedBoltAndRocketComeBackWithTheRefill) {
    struct Case {
        const char* name;
        int weapon;
        double share;
        // The bolt and the rocket are members of different classes, so each row brings its own way
        // to reach the object.
        std::function<SceneObject*(GunBase&)> loaded;
    };
    const Case cases[] = {
        {"crossbow", kCrossbow, 0.6, [](GunBase& g0) { return static_cast<::Crossbow&>(g0).arrow.get(); }},
        {"rocket launcher", kRocket, 0.2, [](GunBase& g0) { return static_cast<RPG&>(g0).rocket.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunBase& gun = draw(c.weapon);
        // With a clip of two seconds the bolt is due after 0.6 x 2 = 1.2 seconds and the rocket
        // after 0.2 x 2 = 0.4.
        gun.myanimation->addClip(AnimationClip(gun.reloadAnim, 2.0f));
        gun.ammo = ws->WeaponsAmmo[static_cast<size_t>(c.weapon)] = 4;
        tap("Fire1");
        EXPECT_FALSE(c.loaded(gun)->activeSelf());
        ASSERT_TRUE(g.runUntil([&] { return gun.isreloading; }, 2.0));
        const double start = Time::time();
        ASSERT_TRUE(g.runUntil([&] { return c.loaded(gun)->activeSelf(); }, 3.0));
        // The state is polled once a frame, so the moment can be seen up to one frame off. The
        // tiny extra absorbs rounding.
        EXPECT_NEAR(Time::time() - start, c.share * 2.0, kFrame + 1e-6);
        EXPECT_EQ(gun.currentammo, 1);
        EXPECT_EQ(gun.ammo, 3);
        // The refill does not end the reload: the weapon stays busy until the clip has run its two
        // seconds.
        EXPECT_TRUE(gun.isreloading);
        ASSERT_TRUE(g.runUntil([&] { return !gun.isreloading; }, 3.0));
        EXPECT_NEAR(Time::time() - start, 2.0, kFrame + 1e-6);
    }
}

}  // namespace
