// The aim toggle across the guns: the sounds each plays, the camera kick each
// leaves, the spread that reaches hit resolution and the aim-out log line.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audioclip.h"
#include "engine/audio/audiosource.h"
#include "game/player/raycastfire.h"
#include "weaponfixture.h"

using namespace engine;
using namespace weapontest;

namespace {

// Runs one table-driven test that takes eight guns through draw, aim-in, a frame, aim-out and
// another frame. A row holds what differs between guns, while the fields of view and the log line
// are the same constants for those that set them. Zoom picks which of the gun's two clips a row
// expects, and None means the play count must not move. Sound, kick and fields are read right
// after the tap; the stance flag and the spread are read one frame later.
enum class Zoom { None, In, Out };

// The pointer refers into the gun itself. Null for None lets the caller choose in one if between
// "exactly one new play" and "no play".
const AudioClip* zoomClip(const GunBase& gun, Zoom z) {
    if (z == Zoom::In) return &gun.zoomIn;
    if (z == Zoom::Out) return &gun.zoomOut;
    return nullptr;
}

TEST_F(WeaponTest, EachGunsAimToggleHasItsOwnSoundsKickAndSpread) {
    constexpr float kMarker = 7.0f;  // a kick no stance sets
    const struct {
        const char* name;
        int weapon;
        Zoom inSound;
        float inVolume;
        Zoom outSound;
        float outVolume;
        // kMarker here means the toggle must leave recoil alone: the grenade launcher keeps 7 on
        // aim-in and drops to 0 on aim-out.
        float kickAimed, kickAfterOut;
        bool spreadFollowsStance;
    } guns[] = {
        {"shooter", kPistol, Zoom::Out, 1.0f, Zoom::In, 0.6f, 0, 0, true},
        {"dual pistols", kDualPistols, Zoom::None, 0, Zoom::None, 0, kMarker, kMarker, true},
        {"machine gun", kMachineGun, Zoom::In, 1.0f, Zoom::Out, 1.0f, kMarker, kMarker, true},
        {"shotgun", kShotgun, Zoom::None, 0, Zoom::None, 0, 1, 5, true},
        {"sniper", kSniper, Zoom::None, 0, Zoom::None, 0, 1, 3, false},
        {"crossbow", kCrossbow, Zoom::Out, 1.0f, Zoom::In, 1.0f, 0, 0, false},
        {"rocket launcher", kRocket, Zoom::None, 0, Zoom::None, 0, kMarker, kMarker, false},
        {"grenade launcher", kGrenadeLauncher, Zoom::Out, 1.0f, Zoom::In, 1.0f, kMarker, 0, true},
    };
    for (const auto& w : guns) {
        SCOPED_TRACE(w.name);
        GunBase& gun = draw(w.weapon);
        gun.recoil = kMarker;
        RaycastFire* hits = gun.weaponfirer.get();
        const float drawnSpread = hits ? hits->inaccuracy : 0.0f;

        // Drawing a gun may already have played sounds, so plays are compared with a count taken
        // just before the tap.
        int sounds = gun.myAudioSource->playCount();
        tap("Aim");
        // The rocket launcher's fields of view follow the held control instead (its own test).
        const bool toggleSetsFields = w.weapon != kRocket;
        if (toggleSetsFields) {
            EXPECT_FLOAT_EQ(gun.nextField, 45.0f);
            EXPECT_FLOAT_EQ(gun.weaponnextfield, 20.0f);
        }
        EXPECT_FLOAT_EQ(gun.recoil, w.kickAimed) << "aimed";
        if (const AudioClip* want = zoomClip(gun, w.inSound)) {
            ASSERT_EQ(gun.myAudioSource->playCount(), sounds + 1);
            EXPECT_TRUE(gun.myAudioSource->lastPlay()->clip == *want);
            EXPECT_FLOAT_EQ(gun.myAudioSource->lastPlay()->volume, w.inVolume);
        } else {
            EXPECT_EQ(gun.myAudioSource->playCount(), sounds) << "no sound on aim-in";
        }
        g.frame();
        EXPECT_FALSE(gun.selected);
        // The crossbow and rocket launcher are left out, so their spreadFollowsStance is not read
        // and the sniper is the one row that can reach the else branch.
        if (hits && w.weapon != kCrossbow && w.weapon != kRocket) {
            if (w.spreadFollowsStance) EXPECT_FLOAT_EQ(hits->inaccuracy, gun.spreadAim);
            else EXPECT_FLOAT_EQ(hits->inaccuracy, drawnSpread) << "taken only when drawn";
        }

        sounds = gun.myAudioSource->playCount();
        // The log keeps lines from earlier rows, so the aim-out must add one to the count rather
        // than make it one.
        const int aimOutLines = g.log().count("<color=white>Wapis jana he ab . . . </color>");
        tap("Aim");
        if (toggleSetsFields) {
            EXPECT_FLOAT_EQ(gun.nextField, 65.0f);
            EXPECT_FLOAT_EQ(gun.weaponnextfield, 32.0f);
        }
        EXPECT_FLOAT_EQ(gun.recoil, w.kickAfterOut) << "after aim-out";
        EXPECT_EQ(g.log().count("<color=white>Wapis jana he ab . . . </color>"), aimOutLines + 1);
        if (const AudioClip* want = zoomClip(gun, w.outSound)) {
            ASSERT_EQ(gun.myAudioSource->playCount(), sounds + 1);
            EXPECT_TRUE(gun.myAudioSource->lastPlay()->clip == *want);
            EXPECT_FLOAT_EQ(gun.myAudioSource->lastPlay()->volume, w.outVolume);
        } else {
            EXPECT_EQ(gun.myAudioSource->playCount(), sounds) << "no sound on aim-out";
        }
        g.frame();
        EXPECT_TRUE(gun.selected);
    }
}

}  // namespace
