// Reloads and the camera kick, as tables across the guns that share a rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clipplayer.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "game/player/raycastfire.h"
#include "game/weapons/akimboshooter.h"
#include "game/weapons/machinegun.h"
#include "game/weapons/shotgun.h"
#include "game/weapons/sniper.h"
#include "game/weapons/thumper.h"
#include "weaponfixture.h"

using namespace engine;
using namespace weapontest;

namespace {

// Used for the kick sizes and as the tolerance of timings that are polled once a frame.
constexpr float kFrame = 1.0f / 60.0f;

// These guns swap the whole clip at a reload. The shotgun and the grenade launcher load piece by
// piece and have their own tests.
const struct {
    const char* name;
    int weapon;
} kRefillGuns[] = {{"shooter", kPistol},
                   {"dual pistols", kDualPistols},
                   {"machine gun", kMachineGun},
                   {"sniper", kSniper}};

TEST_F(WeaponTest, AReloadTakesAFullClipFromTheReserveAndDropsWhatWasLeft) {
    const struct {
        int left, reserve;
        // In the first row the 15 left are lost: the clip gets 20 and the reserve falls from 200
        // to 180. In the second a reserve of 7 gives a partial clip and ends at zero.
        int wantClip, wantReserve;
    } cases[] = {{15, 200, 20, 180}, {0, 7, 7, 0}};
    for (const auto& w : kRefillGuns) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << w.name << " with " << c.left << " left and " << c.reserve);
            GunBase& gun = draw(w.weapon);
            // One clip size for the four guns lets a single table of results fit them all.
            gun.clipSize = 20;
            gun.currentammo = c.left;
            gun.ammo = c.reserve;
            if (c.left > 0) tap("Reload");  // an empty clip reloads by itself
            ASSERT_TRUE(reloadThrough(gun));
            EXPECT_EQ(gun.currentammo, c.wantClip);
            EXPECT_EQ(gun.ammo, c.wantReserve);
            // The selector keeps its own count for each weapon, and it has to follow the gun's.
            EXPECT_EQ(ws->WeaponsAmmo[static_cast<size_t>(w.weapon)], c.wantReserve);
            g.runFor(1.0);
        }
    }
}

TEST_F(WeaponTest, AManualReloadIsRefusedWithAFullClipOrAnEmptyReserve) {
    const struct {
        const char* name;
        int weapon;
    } guns[] = {{"shooter", kPistol},         {"dual pistols", kDualPistols},
                {"machine gun", kMachineGun}, {"shotgun", kShotgun},
                {"sniper", kSniper},          {"grenade launcher", kGrenadeLauncher}};
    for (const auto& w : guns) {
        for (bool fullClip : {true, false}) {
            SCOPED_TRACE(testing::Message() << w.name << (fullClip ? ", full clip" : ", empty reserve"));
            GunBase& gun = draw(w.weapon);
            // For the empty reserve the clip is one short, so a full clip cannot be the reason for
            // the refusal.
            gun.currentammo = fullClip ? gun.clipSize : gun.clipSize - 1;
            gun.ammo = fullClip ? 50 : 0;
            // Held for half a second rather than tapped, so a reload that starts some frames late
            // is caught as well.
            g.hold("Reload");
            g.runFor(0.5);
            g.release("Reload");
            EXPECT_FALSE(gun.isreloading);
            EXPECT_EQ(gun.currentammo, fullClip ? gun.clipSize : gun.clipSize - 1);
        }
    }
}

TEST_F(WeaponTest, TheShotgunLoadsShellByShellKeepingThoseInTheTube) {
    auto& gun = draw<::Shotgun>(kShotgun);
    gun.clipSize = 8;
    gun.currentammo = 5;
    gun.ammo = 2;
    tap("Reload");
    ASSERT_TRUE(reloadThrough(gun));
    // The tube keeps its 5 and takes the 2 in reserve, ending one below its size of 8. Each shell
    // plays its own clip, hence two plays.
    EXPECT_EQ(gun.currentammo, 7);
    EXPECT_EQ(gun.ammo, 0);
    EXPECT_EQ(plays(gun, gun.reloadonceAnim), 2);
    EXPECT_EQ(plays(gun, gun.reloadlastAnim), 1) << "ends with the closing pump";
}

TEST_F(WeaponTest, TheShotgunsLastShellHasNoPumpAndReloadsAfterTheFireClip) {
    auto& gun = draw<::Shotgun>(kShotgun);
    gun.currentammo = 1;
    gun.ammo = 10;
    // The play record accumulates, so the count before the shot is the baseline for the check
    // after the reload.
    const int pumps = plays(gun, gun.pumpAnim);
    tap("Fire1");
    EXPECT_EQ(gun.currentammo, 0);
    // The clip is already empty here, but the reload waits for the fire clip to finish.
    EXPECT_FALSE(gun.isreloading);
    ASSERT_TRUE(reloadThrough(gun));
    EXPECT_EQ(plays(gun, gun.pumpAnim), pumps);
    EXPECT_EQ(gun.currentammo, 8);
}

TEST_F(WeaponTest, TheGrenadeLauncherFiresLeftThenRightAndReloadsBarrelByBarrel) {
    auto& gun = draw<Thumper>(kGrenadeLauncher);
    int cases = 0;
    // The builder runs for each copy made from the template, so the counter gives the number of
    // cases thrown out. It refers to the local variable, which must live as long as the gun can
    // use the template.
    gun.shell = Template("CountedCase", [&cases](SceneObject&) { ++cases; });
    gun.ammo = 10;
    tap("Fire1");
    EXPECT_EQ(gun.currentammo, 1);
    EXPECT_EQ(gun.weaponfirer->currentmuzzle.get(), &gun.muzzleLeft->transform());
    // The second shot has to wait for the first one's clip to end.
    ASSERT_TRUE(g.runUntil([&] { return !gun.myanimation->isPlaying(); }, 2.0));
    tap("Fire1");
    EXPECT_EQ(gun.currentammo, 0);
    EXPECT_EQ(gun.weaponfirer->currentmuzzle.get(), &gun.muzzleRight->transform());
    EXPECT_TRUE(reloading->activeSelf());
    ASSERT_TRUE(reloadThrough(gun));
    EXPECT_EQ(plays(gun, gun.reloadAnim), 1);
    EXPECT_EQ(gun.currentammo, 2);
    // Two barrels take two from the reserve of 10 and throw two cases.
    EXPECT_EQ(gun.ammo, 8);
    EXPECT_EQ(cases, 2);
    EXPECT_FALSE(reloading->activeSelf());

    // One grenade left and "Reload": one barrel, one grenade, one case.
    ASSERT_TRUE(g.runUntil([&] { return !gun.myanimation->isPlaying(); }, 2.0));
    tap("Fire1");
    ASSERT_TRUE(g.runUntil([&] { return !gun.myanimation->isPlaying(); }, 2.0));
    tap("Reload");
    // With one barrel still loaded the other reload clip plays, and the reserve goes from 8 to 7.
    EXPECT_EQ(plays(gun, gun.reload2Anim), 1);
    ASSERT_TRUE(reloadThrough(gun));
    EXPECT_EQ(gun.currentammo, 2);
    EXPECT_EQ(gun.ammo, 7);
    EXPECT_EQ(cases, 3);
}

TEST_F(WeaponTest, TheMachineGunsShortReloadIsForALowClipOrALowReserve) {
    const struct {
        int left, reserve;
        // Either condition is enough. Six left still gives the short reload and seven does not;
        // with ten left, a reserve of 4 gives it and 6 does not.
        bool shortReload;
    } cases[] = {{3, 100, true}, {6, 100, true}, {7, 100, false}, {10, 4, true}, {10, 6, false}, {10, 50, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " left, reserve " << c.reserve);
        auto& gun = draw<::MachineGun>(kMachineGun);
        // Plays add up over the rows, so each row compares with the counts taken just before its
        // own reload.
        const int shortBefore = plays(gun, gun.reload2Anim);
        const int longBefore = plays(gun, gun.reloadAnim);
        gun.currentammo = c.left;
        gun.ammo = c.reserve;
        tap("Reload");
        EXPECT_EQ(plays(gun, gun.reload2Anim) - shortBefore, c.shortReload ? 1 : 0);
        EXPECT_EQ(plays(gun, gun.reloadAnim) - longBefore, c.shortReload ? 0 : 1);
        ASSERT_TRUE(reloadThrough(gun));
    }
}

// The refill comes at 0.35 of the chosen clip; the gun stays busy to its end.
TEST_F(WeaponTest, TheMachineGunsReloadLastsItsWholeClip) {
    const struct {
        const char* name;
        int left;
        // The two clips get different lengths, and in each row the chosen one is the longer, so
        // timing by the wrong clip would miss the mark. The refill is due at 0.35 x 1 = 0.35
        // seconds and at 0.35 x 2 = 0.7.
        float longClip, shortClip, wantLength;
    } cases[] = {{"long reload", 10, 1.0f, 0.4f, 1.0f}, {"short reload", 3, 0.4f, 2.0f, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& gun = draw<::MachineGun>(kMachineGun);
        gun.myanimation->addClip(AnimationClip(gun.reloadAnim, c.longClip));
        gun.myanimation->addClip(AnimationClip(gun.reload2Anim, c.shortClip));
        gun.currentammo = c.left;
        // The selector's count is set together with the gun's, so the two agree when the reload
        // begins.
        gun.ammo = ws->WeaponsAmmo[kMachineGun] = 100;
        tap("Reload");
        ASSERT_TRUE(gun.isreloading);
        const double start = engine::Time::time();
        ASSERT_TRUE(g.runUntil([&] { return gun.currentammo == gun.clipSize; }, 5.0));
        EXPECT_NEAR(engine::Time::time() - start, 0.35 * c.wantLength, kFrame + 1e-6) << "the refill";
        // The refill has already happened, so this wait covers only the rest of the clip.
        ASSERT_TRUE(g.runUntil([&] { return !gun.isreloading; }, 5.0));
        EXPECT_NEAR(engine::Time::time() - start, c.wantLength, kFrame + 1e-6) << "the end";
        g.runFor(0.5);
    }
}

TEST_F(WeaponTest, TheMachineGunsBeltFollowsTheClip) {
    auto& gun = draw<::MachineGun>(kMachineGun);
    auto visible = [&] {
        int n = 0;
        for (const auto& b : gun.bullets) n += b->activeSelf() ? 1 : 0;
        return n;
    };
    // The gun may have no next cartridge, which is written as "none" so that the table can compare
    // plain text.
    auto next = [&] { return gun.nextbullet ? gun.nextbullet->name : std::string("none"); };
    // In this order, from a full belt: counts 1 to 7 only hide cartridges.
    const struct {
        int clip;
        int visible;
        // From 7 down, a count of n leaves n + 1 cartridges showing, until zero hides the rest.
        // Going back up to 6 names bullet7 again but shows nothing, and 8 brings the whole belt
        // back, so the rows cannot be reordered.
        const char* next;
    } steps[] = {{20, 8, "none"},   {7, 8, "none"},    {6, 7, "bullet7"}, {5, 6, "bullet6"}, {2, 3, "bullet3"},
                 {1, 2, "bullet2"}, {0, 0, "bullet1"}, {6, 0, "bullet7"}, {8, 8, "none"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.clip);
        gun.currentammo = s.clip;
        // Called directly after setting the count, so the belt is tested without firing or
        // reloading.
        gun.showBelt();
        EXPECT_EQ(visible(), s.visible);
        EXPECT_EQ(next(), s.next);
    }
}

TEST_F(WeaponTest, TheVariantsKickTheViewOnEveryShot) {
    const struct {
        const char* name;
        int weapon;
        float kick;
    } guns[] = {{"dual pistols", kDualPistols, 5},
                {"machine gun", kMachineGun, 5},
                {"shotgun at the hip", kShotgun, 5},
                {"sniper at the hip", kSniper, 5}};
    for (const auto& w : guns) {
        SCOPED_TRACE(w.name);
        GunBase& gun = draw(w.weapon);
        gun.recoil = w.kick;
        // A full clip keeps an automatic reload from coming between the two shots.
        gun.currentammo = gun.clipSize;
        for (int shot = 0; shot < 2; ++shot) {
            const float before = view->rotationY;
            tap("Fire1");
            // For a recoil of 5 this is 5 x 1/60 x 20, about 1.67. The second shot must add the
            // same amount again.
            EXPECT_NEAR(view->rotationY - before, w.kick * kFrame * 20.0f, 0.02f) << "shot " << shot;
            ASSERT_TRUE(g.runUntil([&] { return !gun.myanimation->isPlaying(); }, 3.0));
            g.frame();
        }
    }
}

TEST_F(WeaponTest, TheDualPistolsTakeTurnsFromOneClip) {
    auto& gun = draw<AkimboShooter>(kDualPistols);
    const int clip = gun.currentammo;
    for (int shot = 0; shot < 4; ++shot) {
        tap("Fire1");
        // Even shots use the first muzzle and odd shots the second, starting with the first after
        // the draw.
        const Ref<SceneObject>& muzzle = shot % 2 == 0 ? gun.muzzle1 : gun.muzzle2;
        EXPECT_EQ(gun.weaponfirer->currentmuzzle.get(), &muzzle->transform()) << "shot " << shot;
        ASSERT_TRUE(g.runUntil([&] { return !gun.myanimation->isPlaying(); }, 2.0));
    }
    // Both pistols draw on one count, so four shots cost four cartridges and not two for each
    // hand.
    EXPECT_EQ(gun.currentammo, clip - 4);
}


// The dry click holds the reload off for a frame (the machine gun for as long
// as the fire axis is held); a reserve arriving in such a frame must still
// start the reload, and no shot may come from the empty clip.
TEST_F(WeaponTest, AReserveThatArrivesDuringTheDryClickStillReloads) {
    const struct {
        const char* name;
        int weapon;
        int given;
        // Given 10, the shotgun fills its 8 and keeps 2 in reserve, while the others load all ten.
        // A single cartridge goes straight into the clip.
        int wantClip, wantReserve;
    } guns[] = {{"shooter", kPistol, 10, 10, 0},
                {"machine gun", kMachineGun, 10, 10, 0},
                {"shotgun", kShotgun, 10, 8, 2},
                {"shooter given one", kPistol, 1, 1, 0},
                {"machine gun given one", kMachineGun, 1, 1, 0},
                {"shotgun given one", kShotgun, 1, 1, 0}};
    for (const auto& w : guns) {
        SCOPED_TRACE(w.name);
        GunBase& gun = draw(w.weapon);
        gun.currentammo = 0;
        // Gun and selector are both emptied, so no reserve is left that could start the reload
        // before the pickup.
        gun.ammo = ws->WeaponsAmmo[static_cast<size_t>(w.weapon)] = 0;
        // The axis is used rather than the button, because the machine gun's click depends on it.
        g.axis("Fire1", 1);
        ASSERT_TRUE(g.runUntil([&] { return !gun.canreload; }, 2.0)) << "the click";
        // Given right after the frame in which the click blocked the reload, which is the moment
        // under test.
        ws->PickAmmo(w.weapon, w.given);
        // Followed through each polled frame until the reload starts: a shot from the empty clip
        // would take the count below zero and stay recorded here.
        int lowest = gun.currentammo;
        ASSERT_TRUE(g.runUntil(
            [&] {
                lowest = std::min(lowest, gun.currentammo);
                return gun.isreloading;
            },
            2.0));
        // The trigger is let go before the refill, so no shot lowers the final counts.
        g.axis("Fire1", 0);
        ASSERT_TRUE(g.runUntil([&] { return !gun.isreloading; }, 10.0));
        EXPECT_EQ(lowest, 0) << "no shot from the empty clip";
        EXPECT_EQ(gun.currentammo, w.wantClip);
        EXPECT_EQ(gun.ammo, w.wantReserve);
    }
}

TEST_F(WeaponTest, ADryMachineGunClicksOnlyWhileTheFireAxisIsUp) {
    auto& gun = draw<::MachineGun>(kMachineGun);
    gun.currentammo = 0;
    gun.ammo = ws->WeaponsAmmo[kMachineGun] = 0;
    // Counts the plays of the empty sound alone, since the same source may also have played
    // others.
    auto clicks = [&] {
        int n = 0;
        for (const auto& r : gun.myAudioSource->plays()) n += r.clip == gun.emptySound ? 1 : 0;
        return n;
    };
    g.hold("Fire1");
    g.runFor(0.5);
    g.release("Fire1");
    EXPECT_EQ(clicks(), 0) << "the button alone";
    // Half deflection is enough for the click. The number of repeats is left open, so at least one
    // is required.
    g.axis("Fire1", 0.5f);
    g.runFor(0.5);
    g.axis("Fire1", 0);
    EXPECT_GE(clicks(), 1);
}

// The selector keeps the count of a weapon that is put away; the weapon takes
// it when drawn, before its first draw as after.
TEST_F(WeaponTest, CartridgesPickedUpForAWeaponPutAwayAreThereWhenItIsDrawn) {
    const struct {
        const char* name;
        int weapon;
        bool drawnBefore;
    } cases[] = {{"shotgun, drawn before", kShotgun, true}, {"sniper, never drawn", kSniper, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.drawnBefore) draw(c.weapon);
        // Read from the gun itself, which also works for one that has not been drawn yet.
        const int reserve = gun(c.weapon).ammo;
        draw(kPistol);
        // The pistol is in hand at this point, so the cartridges can only reach the selector's
        // count. The next draw has to carry them over to the gun.
        ws->PickAmmo(c.weapon, 10);
        GunBase& drawn = draw(c.weapon);
        EXPECT_EQ(drawn.ammo, reserve + 10);
        EXPECT_EQ(ws->WeaponsAmmo[static_cast<size_t>(c.weapon)], reserve + 10);
        drawn.currentammo = 1;
        tap("Reload");
        ASSERT_TRUE(reloadThrough(drawn));
        EXPECT_EQ(ws->WeaponsAmmo[static_cast<size_t>(c.weapon)], drawn.ammo);
        // With one left in the clip, the shotgun's total stays at reserve + 10 + 1, while the
        // sniper ends with reserve + 10.
        EXPECT_EQ(drawn.ammo + drawn.currentammo, reserve + 10 + (c.weapon == kShotgun ? 1 : 0))
            << "the sniper drops the cartridge left in its clip; the shotgun keeps it";
    }
}

TEST_F(WeaponTest, EveryReloadHoldsTheSwitchTheClimbAndTheAimUntilItEnds) {
    const struct {
        const char* name;
        int weapon;
    } guns[] = {{"shooter", kPistol},         {"dual pistols", kDualPistols},        {"shotgun", kShotgun},
                {"sniper", kSniper},          {"machine gun", kMachineGun},          {"crossbow", kCrossbow},
                {"rocket launcher", kRocket}, {"grenade launcher", kGrenadeLauncher}};
    for (const auto& w : guns) {
        SCOPED_TRACE(w.name);
        GunBase& gun = draw(w.weapon);
        // A clip of one second keeps the gun busy long enough for the holds to be seen before they
        // are lifted.
        gun.myanimation->addClip(AnimationClip(gun.reloadAnim, 1.0f));
        gun.currentammo = 0;  // an empty clip reloads by itself
        // The reserve is set as well, because an empty clip starts a reload only when there is
        // something to load.
        gun.ammo = ws->WeaponsAmmo[static_cast<size_t>(w.weapon)] = 30;
        ASSERT_TRUE(g.runUntil([&] { return gun.isreloading; }, 2.0));
        EXPECT_FALSE(ws->canswitch);
        EXPECT_FALSE(pc->canclimb);
        EXPECT_FALSE(gun.canaim);
        ASSERT_TRUE(g.runUntil([&] { return !gun.isreloading; }, 10.0));
        // (The standing posture sets the climb again every frame, so only its hold is seen here.)
        EXPECT_TRUE(ws->canswitch);
        EXPECT_TRUE(gun.canaim);
        EXPECT_GT(gun.currentammo, 0);
    }
}

TEST_F(WeaponTest, TheSnipersLastCartridgeHasNoBoltAndItsReloadEndsWithOne) {
    auto& gun = draw<::Sniper>(kSniper);
    // With two seconds of clip, the magazine is due back after one.
    gun.myanimation->addClip(AnimationClip(gun.reloadAnim, 2.0f));
    gun.currentammo = 1;
    gun.ammo = ws->WeaponsAmmo[kSniper] = 10;
    // Baseline for two checks: no bolt between the shot and the reload, then exactly one by the
    // time the reload is over.
    const int bolts = plays(gun, gun.ejectshellAnim);
    tap("Fire1");
    EXPECT_EQ(gun.currentammo, 0);
    ASSERT_TRUE(g.runUntil([&] { return gun.isreloading; }, 2.0));
    EXPECT_EQ(plays(gun, gun.ejectshellAnim), bolts) << "no bolt after the last cartridge";
    const double start = engine::Time::time();
    EXPECT_FALSE(gun.clipShell->activeSelf());
    ASSERT_TRUE(g.runUntil([&] { return gun.clipShell->activeSelf(); }, 2.0));
    EXPECT_NEAR(engine::Time::time() - start, 1.0, kFrame + 1e-6) << "the magazine is out for half the clip";
    ASSERT_TRUE(g.runUntil([&] { return !gun.isreloading; }, 5.0));
    EXPECT_EQ(plays(gun, gun.ejectshellAnim), bolts + 1) << "the reload ends with the bolt";
    // The reserve of 10 fills a clip of five and leaves five.
    EXPECT_EQ(gun.currentammo, 5);
    EXPECT_EQ(gun.ammo, 5);
}

}  // namespace

// Each game keeps its own weapons' cut-off reload: a second game in the same
// process drawing its guns does not take back what the first one's reload held.
TEST(CutOffReload, TwoGamesInOneProcessKeepTheirOwn) {
    // Held by pointer so that it outlives the second world, which lives and ends inside the inner
    // block.
    auto first = std::make_unique<WeaponWorld>();
    GunBase& pistol = first->draw(kPistol);
    // Two seconds of clip make sure the reload is still running when the rig is put away.
    pistol.myanimation->addClip(AnimationClip(pistol.reloadAnim, 2.0f));
    pistol.currentammo = 5;
    pistol.ammo = first->ws->WeaponsAmmo[kPistol] = 50;
    first->tap("Reload");
    ASSERT_TRUE(pistol.isreloading);
    // Without this hold in place the rest of the test would prove nothing.
    ASSERT_FALSE(first->ws->canswitch);
    // The rig put away mid-reload, as the team match does at the player's death.
    first->body->setActive(false);
    {
        // The second world is created while the first one's reload is cut off. Its own switch must
        // be free, and drawing here must not use up what the first world has to restore.
        WeaponWorld second;
        second.draw(kRifle);
        EXPECT_TRUE(second.ws->canswitch);
    }
    first->body->setActive(true);
    // Giving the switch back takes a frame after the rig is active again.
    first->g.frame();
    EXPECT_TRUE(first->ws->canswitch) << "the next gun up gives the switch back";
}
