/*
 * Plays the guns through simulated input and reads back ammunition, stance, sounds and timing. The
 * Shooter tests work on the pistol, while the last two compare it with a second gun. Events are
 * noticed by watching a counter or timestamp change from frame to frame, so measured times may lag
 * the exact moment by up to one frame. Tests that depend on the rate of fire call paceClips first,
 * because the fire clip's length divided by its speed sets the gap between shots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/animation/clipplayer.h"
#include "engine/audio/audiosource.h"
#include "engine/loop/sharedinstances.h"
#include "engine/physics/boxcollider.h"
#include "engine/time/time.h"
#include "game/player/raycastfire.h"
#include "game/weapons/genericshooter.h"
#include "game/weapons/projectileparticles.h"
#include "weaponfixture.h"

using namespace engine;
using namespace weapontest;

namespace {

// The tests count on g.frame() advancing this much: it is the tolerance for timings and a factor
// in the expected view kick.
constexpr float kFrame = 1.0f / 60.0f;

class Shooter : public WeaponTest {
protected:
    ::GenericShooter& pistol() { return gun<::GenericShooter>(kPistol); }
    // Fire clip of 0.3 s at speed 1.5: one shot per 0.2 s at most.
    void paceClips(GunBase& g0) {
        g0.myanimation->addClip(AnimationClip(g0.fireAnim, 0.3f));
        g0.fireAnimSpeed = 1.5f;
    }
};

TEST_F(Shooter, FirstActivationDrawsTwiceButAddsTheReserveOnce) {
    ::GenericShooter& p = pistol();
    EXPECT_EQ(plays(p, p.readyAnim), 2);
    int readySounds = 0;
    for (const auto& r : p.myAudioSource->plays()) readySounds += r.clip == p.readySound ? 1 : 0;
    EXPECT_EQ(readySounds, 2);
    // Had both draws added the reserve, the gun's ammo would no longer match the count held in ws.
    EXPECT_EQ(ws->WeaponsAmmo[kPistol], p.ammo);
    EXPECT_EQ(p.clipSize, p.currentammo);
}

TEST_F(Shooter, HoldingFireShootsAtTheFireClipsPaceAndNeverFaster) {
    ::GenericShooter& p = pistol();
    paceClips(p);
    // 120 frames are 2 s, or about ten shots at this pace, so 100 cartridges rule out a reload in
    // the middle of the measurement.
    p.clipSize = p.currentammo = 100;
    std::vector<double> shots;
    g.hold("Fire1");
    int seen = plays(p, p.fireAnim);
    for (int i = 0; i < 120; ++i) {
        g.frame();
        if (plays(p, p.fireAnim) > seen) shots.push_back(Time::time());
        seen = plays(p, p.fireAnim);
    }
    g.release("Fire1");
    // The slowest permitted gap is 0.2 + 1/60, about 0.217 s, which still fits nine shots into 2
    // s.
    ASSERT_GE(shots.size(), 9u);
    for (size_t i = 1; i < shots.size(); ++i) {
        const double gap = shots[i] - shots[i - 1];
        EXPECT_GE(gap, 0.2 - 1e-6);
        // A shot can only start on a frame, so it may come up to one frame after the clip ends,
        // but not before.
        EXPECT_LE(gap, 0.2 + kFrame + 1e-6);
    }
    // Also catches two shots in a single frame, which the loop above would record as one.
    EXPECT_EQ(p.currentammo, 100 - static_cast<int>(shots.size()));
}

TEST_F(Shooter, PeekFireInTheSameFrameAsFireIsDropped) {
    ::GenericShooter& p = pistol();
    const int before = p.currentammo;
    g.hold("Fire1");
    g.hold("Fire3");
    g.frame();
    g.release("Fire1");
    g.release("Fire3");
    // Both buttons went down together, yet only one cartridge may be gone.
    EXPECT_EQ(p.currentammo, before - 1);
    EXPECT_FALSE(engine::Shared::get<ProjectileParticles>()->firing)
        << "the dropped attempt clears the launcher's flag";
}

TEST_F(Shooter, OneFrameAimPressesToggleAndCommitOnTheNextFrame) {
    ::GenericShooter& p = pistol();
    const AudioPlayRecord* sound = nullptr;
    tap("Aim");
    EXPECT_TRUE(p.playloop);
    EXPECT_EQ(p.a, 1);
    EXPECT_EQ(p.b, 0);
    EXPECT_TRUE(p.selected) << "committed only on the first frame without the press";
    EXPECT_FLOAT_EQ(p.nextField, 45.0f);
    EXPECT_FLOAT_EQ(p.weaponnextfield, 20.0f);
    sound = p.myAudioSource->lastPlay();
    ASSERT_NE(sound, nullptr);
    // The pistol plays zoomOut on aim-in and zoomIn on aim-out, the latter at the lower volume of
    // 0.6.
    EXPECT_EQ(sound->clip, p.zoomOut);
    EXPECT_FLOAT_EQ(sound->volume, 1.0f);
    g.frame();
    EXPECT_FALSE(p.selected);

    tap("Aim");
    EXPECT_EQ(p.b, 1);
    EXPECT_EQ(p.a, 0);
    EXPECT_FLOAT_EQ(p.nextField, 65.0f);
    EXPECT_FLOAT_EQ(p.weaponnextfield, 32.0f);
    sound = p.myAudioSource->lastPlay();
    EXPECT_EQ(sound->clip, p.zoomIn);
    EXPECT_FLOAT_EQ(sound->volume, 0.6f);
    EXPECT_TRUE(g.log().contains("<color=white>Wapis jana he ab . . . </color>"));
    g.frame();
    EXPECT_TRUE(p.selected);
    EXPECT_FALSE(p.playloop);

    // Pressed again after an aim-out: the hip stance in the first frame (b is
    // reset only after the stance is applied), the aimed one from the second.
    g.hold("Aim");
    // This press has to span two frames, so button and axis are held by hand and both are let go
    // at the end.
    g.axis("Aim", 1);
    g.frame();
    EXPECT_FLOAT_EQ(p.nextField, 65.0f);
    EXPECT_EQ(p.b, 0);
    g.frame();
    EXPECT_FLOAT_EQ(p.nextField, 45.0f);
    g.release("Aim");
    g.axis("Aim", 0);
}

TEST_F(Shooter, AimPressIsRefusedWhileRunningRetractedOrTilted) {
    ::GenericShooter& p = pistol();
    struct Case {
        const char* what;
        // enter brings the gun into the state and leave ends it. The retracted case needs no leave
        // because the throw finishes by itself in the wait that follows; Scope() toggles, so the
        // tilted case calls it both times.
        std::function<void()> enter, leave;
    };
    const std::vector<Case> cases = {
        {"running",
         [&] {
             g.hold("Fire2");
             g.axis("Vertical", 1);
             ASSERT_TRUE(g.runUntil([&] { return pc->running; }, 2.0));
         },
         [&] {
             g.release("Fire2");
             g.axis("Vertical", 0);
         }},
        {"retracted", [&] { tap("ThrowGrenade"); }, [&] {}},
        {"tilted", [&] { p.Scope(); }, [&] { p.Scope(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.enter();
        tap("Aim");
        EXPECT_EQ(p.a, 0);
        EXPECT_FALSE(p.playloop);
        c.leave();
        g.runFor(1.5);
        // Checked once the state has passed, so a refused press that was merely stored up would
        // show here.
        EXPECT_TRUE(p.selected);
    }
}

TEST_F(Shooter, OnlyTheFirstShotKicksTheView) {
    ::GenericShooter& p = pistol();
    p.recoil = 5.0f;
    paceClips(p);
    std::vector<float> kicks;
    for (int shot = 0; shot < 3; ++shot) {
        const float before = view->rotationY;
        tap("Fire1");
        kicks.push_back(view->rotationY - before);
        // Longer than the 0.2 s between shots, so every tap really fires and a kick of zero cannot
        // mean a missing shot.
        g.runFor(0.3);
    }
    // 5 * (1/60) * 20 is about 1.67, the kick of a single frame.
    EXPECT_NEAR(kicks[0], 5.0f * kFrame * 20.0f, 0.02f);
    EXPECT_NEAR(kicks[1], 0.0f, 0.02f);
    EXPECT_NEAR(kicks[2], 0.0f, 0.02f);
}

TEST_F(Shooter, TheLastCartridgeShowsTheIndicatorAndReloadsOnceTheFireClipEnds) {
    ::GenericShooter& p = pistol();
    paceClips(p);
    p.currentammo = 1;
    p.ammo = 30;
    tap("Fire1");
    const double shot = Time::time();
    EXPECT_EQ(p.currentammo, 0);
    // The indicator comes on with the shot itself, while isreloading waits for the fire clip, 0.2
    // s here.
    EXPECT_TRUE(reloading->activeSelf());
    EXPECT_FALSE(p.isreloading) << "the fire clip still plays";
    ASSERT_TRUE(g.runUntil([&] { return p.isreloading; }, 1.0));
    EXPECT_NEAR(Time::time() - shot, 0.2, kFrame + 1e-6) << "in the first frame after the fire clip";
    ASSERT_TRUE(g.runUntil([&] { return !p.isreloading; }, 5.0));
    EXPECT_FALSE(reloading->activeSelf());
}

TEST_F(Shooter, ADryGunClicksAndReloadsByItselfAfterPickingUpAmmunition) {
    ::GenericShooter& p = pistol();
    p.currentammo = 0;
    p.ammo = 0;
    // The reserve is held both in the gun and in ws, so both are emptied to make the gun truly
    // dry.
    ws->WeaponsAmmo[kPistol] = 0;
    g.hold("Fire1");
    g.runFor(0.5);
    int clicks = 0;
    for (const auto& r : p.myAudioSource->plays()) clicks += r.clip == p.emptySound ? 1 : 0;
    EXPECT_GE(clicks, 1);
    EXPECT_FALSE(p.isreloading);
    // Fire is let go before the pickup, so the reload that follows is not the answer to a held
    // trigger.
    g.release("Fire1");
    ws->PickAmmo(kPistol, 10);
    EXPECT_EQ(p.ammo, 10);
    ASSERT_TRUE(reloadThrough(p));
    // All ten cartridges move from the reserve into the empty magazine, which leaves the reserve
    // at zero.
    EXPECT_EQ(p.currentammo, 10);
    EXPECT_EQ(p.ammo, 0);
}

TEST_F(Shooter, ASwitchInTheFirstHalfOfAReloadKeepsTheAmmunitionAndFreesTheSwitch) {
    ::GenericShooter& p = pistol();
    // A 2 s clip puts the halfway point at 1 s, so the switch after 0.5 s falls well inside the
    // first half.
    p.myanimation->addClip(AnimationClip(p.reloadAnim, 2.0f));
    p.currentammo = 5;
    p.ammo = ws->WeaponsAmmo[kPistol] = 50;
    tap("Reload");
    ASSERT_TRUE(p.isreloading);
    EXPECT_FALSE(ws->canswitch);
    EXPECT_FALSE(pc->canclimb);
    // Switched on by hand so that the check after the switch proves it was turned off.
    reloading->setActive(true);
    g.runFor(0.5);
    ws->switchNow(kRifle);
    g.frame();
    EXPECT_TRUE(ws->canswitch);
    EXPECT_TRUE(pc->canclimb);
    EXPECT_FALSE(reloading->activeSelf());
    // Outlasts the 1.5 s left of the clip: a reload still running in the background would have
    // changed the counts by now.
    g.runFor(2.0);
    ws->switchNow(kPistol);
    g.frame();
    EXPECT_EQ(p.currentammo, 5);
    EXPECT_EQ(p.ammo, 50);
    EXPECT_FALSE(p.isreloading);
}

TEST_F(Shooter, HoldingTheGrenadeButtonThrowsAtMostOneASecond) {
    const int carried = ws->grenade;
    std::vector<float> throws;
    g.hold("ThrowGrenade");
    // lastGrenade holds the time of the latest throw, so a changed value marks a new one.
    float last = ws->lastGrenade;
    for (int i = 0; i < 60 * 4; ++i) {
        g.frame();
        if (ws->lastGrenade != last) throws.push_back(ws->lastGrenade);
        last = ws->lastGrenade;
    }
    g.release("ThrowGrenade");
    // Gives the last throw time to finish before the grenades are counted.
    g.runFor(1.0);
    ASSERT_GE(throws.size(), 3u);
    for (size_t i = 1; i < throws.size(); ++i) EXPECT_GT(throws[i] - throws[i - 1], 1.0f);
    EXPECT_EQ(ws->grenade, carried - static_cast<int>(throws.size()));
}

TEST_F(WeaponTest, TheGrenadeButtonThrowsOnlyWhileGrenadesAreLeft) {
    const struct {
        const char* name;
        int weapon;
        int carried;
        int wantThrows;
    } cases[] = {{"shooter, none", kPistol, 0, 0},
                 {"shooter, one", kPistol, 1, 1},
                 {"machine gun, none", kMachineGun, 0, 0},
                 {"machine gun, one", kMachineGun, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GunBase& gun = draw(c.weapon);
        g.runFor(1.5);  // past the one-a-second wait of any earlier throw
        ws->grenade = c.carried;
        const float last = ws->lastGrenade;
        // Both states pass during a throw, so they are latched frame by frame; reading them after
        // the loop could miss them.
        bool retracted = false;
        bool thrower = false;
        g.hold("ThrowGrenade");
        // 60 frames are 1 s, too short for a second throw, since throws lie more than a second
        // apart.
        for (int i = 0; i < 60; ++i) {
            g.frame();
            retracted = retracted || gun.retract;
            thrower = thrower || gun.grenadethrower->activeSelf();
        }
        g.release("ThrowGrenade");
        EXPECT_EQ(ws->lastGrenade != last, c.wantThrows > 0);
        EXPECT_EQ(retracted, c.wantThrows > 0);
        EXPECT_EQ(thrower, c.wantThrows > 0);
        EXPECT_TRUE(gun.canfire || c.wantThrows > 0) << "a refused throw leaves the gun ready";
        g.runFor(2.0);
    }
}

// Put away in the aimed stance, a gun comes back at the hip: no aim marker,
// no aimed fire clip, and the peek tilt is there again.
TEST_F(WeaponTest, PutAwayAimedAGunComesBackAtTheHipWithoutTheAimMarker) {
    const struct {
        const char* name;
        int weapon;
    } guns[] = {{"shooter", kPistol}, {"grenade launcher", kGrenadeLauncher}};
    for (const auto& w : guns) {
        SCOPED_TRACE(w.name);
        GunBase& gun = draw(w.weapon);
        tap("Aim");
        g.frame();
        ASSERT_FALSE(gun.selected);
        // Confirms that the marker was on before the gun is put away; otherwise finding it off
        // later would prove nothing.
        ASSERT_TRUE(pc->AimEnable->activeSelf());
        draw(kRifle);
        draw(w.weapon);
        EXPECT_TRUE(gun.selected);
        EXPECT_FALSE(gun.recoilCheck);
        EXPECT_FALSE(pc->AimEnable->activeSelf());
        EXPECT_FLOAT_EQ(gun.nextField, 65.0f);
    }
    auto& p = gun<::GenericShooter>(kPistol);
    // The loop ends with the grenade launcher in hand, so the pistol is drawn again before its
    // peek is tried.
    draw(kPistol);
    p.Scope();
    EXPECT_FALSE(p.pickAim) << "the peek is offered again";
}

}  // namespace
