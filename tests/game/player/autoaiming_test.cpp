/*
 * Runs the aim assistance on a small player rig in a simulated game and checks when it locks, how
 * it turns the view and when it lets go. The tests put tagged boxes or soldiers on the view's
 * line, step frames and read back the lock flag, the target and the snap progress x. After a lock
 * x climbs from 0 to about 1 while the view closes on the target, and look input or a kill empties
 * the target. Each rig is fully set up before its first frame, because the assistance acts as
 * frames pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/spherecollider.h"
#include "game/player/autoaiming.h"
#include "game/player/raycastfire.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/enemylayers.h"
#include "packages/enemyai/enemynames.h"
#include "packages/enemyai/enemytemplates.h"
#include "support/testgame.h"

using namespace engine;
using enemyai::EnemyLayers;
using enemyai::EnemyNames;
using testing_support::TestGame;

namespace {

constexpr Vec3 kEye{0, 1.0f, 0};
// At 50 frames a second every frame is exactly one physics step.
constexpr double kStepRate = 50.0;

// A view looking along +z with the weapon holder under it, as on the player rig.
struct AimRig {
    // The game is built in the initialiser, since the objects created in the body need it running.
    // The holder hangs under the view, so a turn of the view carries it along unless the
    // assistance corrects it.
    AimRig() : g(1, kStepRate) {
        SceneObject* body = createObject("Body");
        view = createObject("View", &body->transform());
        view->transform().setLocalPosition(kEye);
        aim = view->addComponent<AutoAiming>();
        holder = createObject("WeaponRoot", &view->transform());
        holder->transform().setLocalPosition({0.2f, -0.2f, 0.4f});
        aim->weapons = &holder->transform();
    }

    Vec3 viewForward() const { return view->transform().forward(); }
    Vec3 holderForward() const { return holder->transform().forward(); }

    // Declared first, so it is constructed before the pointers below are filled. The rig never
    // deletes those objects itself.
    TestGame g;
    SceneObject* view;
    AutoAiming* aim;
    SceneObject* holder;
};

SceneObject* box(const std::string& tag, int layer, Vec3 centre, Vec3 size) {
    SceneObject* o = createObject("Box " + tag);
    o->tag = tag;
    o->layer = layer;
    o->transform().setPosition(centre);
    o->addComponent<BoxCollider>()->setSize(size);
    return o;
}

SceneObject* lockBox(Vec3 centre, Vec3 size = {1, 1, 1}) {
    return box(EnemyNames::kHitBoxTag, EnemyLayers::kHitBox, centre, size);
}

// Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, so it
// is clamped first.
float degreesBetween(Vec3 a, Vec3 b) {
    const float c = dot(a.normalized(), b.normalized());
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * kRad2Deg;
}

// Dropping the height leaves only the sideways direction, so a difference in tilt cannot affect
// the comparison.
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

TEST(AimAssistLock, LocksOnlyOnLockOnBoxesOfTheSearchedLayers) {
    struct Case {
        std::string tag;
        int layer;
        bool locks;
    };
    // The tag and the layer must both fit: the right layer with another tag fails, and so does the
    // right tag on the body part layer.
    const Case cases[] = {
        {EnemyNames::kHitBoxTag, EnemyLayers::kHitBox, true},    {EnemyNames::kHeadshotTag, EnemyLayers::kHitBox, true},
        {EnemyNames::kFleshTag, EnemyLayers::kHitBox, false},    {"Untagged", EnemyLayers::kHitBox, false},
        {EnemyNames::kHitBoxTag, EnemyLayers::kBodyPart, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " on layer " + std::to_string(c.layer));
        AimRig rig;
        // The centre is 0.3 off the aim line, but the box spans x from -0.2 to 0.8, so the line
        // still passes through it.
        SceneObject* b = box(c.tag, c.layer, {0.3f, kEye.y, 10}, {1, 1, 1});
        rig.g.runFrames(3);
        EXPECT_EQ(rig.aim->locked, c.locks);
        EXPECT_EQ(rig.aim->target.get(), c.locks ? &b->transform() : nullptr);
    }
}

TEST(AimAssistLock, NothingBeyondTheSearchDistanceLocks) {
    AimRig rig;
    // The near face of the box stands at 29.5, well past this limit.
    rig.aim->maxDistance = 20.0f;
    lockBox({0, kEye.y, 30});
    rig.g.runFrames(3);
    EXPECT_FALSE(rig.aim->locked);
}

TEST(AimAssistSnap, ViewClosesOnTheTargetOverAboutTwoSecondsAndTheHolderStaysLevel) {
    AimRig rig;
    // A wide box whose centre lies up and to the right of the aim line.
    SceneObject* b = lockBox({1.5f, 3.0f, 10}, {4, 5, 1});
    // From the eye the centre lies at (1.5, 2, 10), about 14 degrees off the starting view, which
    // leaves a clear angle to close.
    const Vec3 goal = b->transform().position();
    rig.g.frame();
    ASSERT_TRUE(rig.aim->locked);
    // The frame that takes the lock does not yet advance the snap.
    EXPECT_FLOAT_EQ(rig.aim->x, 0.0f);
    const Vec3 before = rig.viewForward();

    // Frames of the snap, with the holder checked level after every one.
    auto snapFor = [&rig](int frames) {
        // A failed ASSERT returns from this lambda only, so the checks after the call still run.
        for (int i = 0; i < frames; ++i) {
            rig.g.frame();
            ASSERT_NEAR(rig.holderForward().y, 0.0f, 1e-4f) << "x " << rig.aim->x;
        }
    };
    // x climbs by 0.05 every 0.1 s.
    snapFor(50);
    // 50 frames are 1 s, so ten steps of 0.05 give 0.5. The tolerance allows one step more or
    // less.
    EXPECT_NEAR(rig.aim->x, 0.5f, 0.051f);
    EXPECT_LT(degreesBetween(rig.viewForward(), goal - rig.view->transform().position()),
              degreesBetween(before, goal - rig.view->transform().position()));
    snapFor(60);
    EXPECT_GE(rig.aim->x, 1.0f);
    // Another 60 frames would bring x to 1.1 if it kept climbing, so this bound shows that it
    // stops on reaching 1.
    EXPECT_LT(rig.aim->x, 1.06f);
    EXPECT_LT(degreesBetween(rig.viewForward(), goal - rig.view->transform().position()), 0.5f);
    // The view tilted up; the holder turned only sideways towards the target.
    EXPECT_GT(rig.viewForward().y, 0.1f);
    EXPECT_LT(degreesBetween(flat(rig.holderForward()), flat(goal - rig.holder->transform().position())), 0.5f);
}

TEST(AimAssistLock, LookInputBreaksTheLockInTheSameStepAndHoldsOffTheSearch) {
    for (const char* axis : {"Mouse X", "Mouse Y"}) {
        SCOPED_TRACE(axis);
        AimRig rig;
        // The box is centred on the aim line, so snapping leaves the view on it and the search can
        // find it again after the release.
        SceneObject* b = lockBox({0, kEye.y, 10});
        rig.g.runFor(0.5);
        ASSERT_TRUE(rig.aim->locked);

        rig.g.axis(axis, -0.2f);
        rig.g.frame();
        EXPECT_FALSE(rig.aim->locked);
        EXPECT_TRUE(rig.aim->target.empty());
        // The axis is still held here, so the box stays unlocked although it is straight ahead.
        rig.g.runFrames(10);
        EXPECT_FALSE(rig.aim->locked);

        rig.g.axis(axis, 0.0f);
        rig.g.frame();
        EXPECT_TRUE(rig.aim->locked);
        EXPECT_EQ(rig.aim->target.get(), &b->transform());
    }
}

// The retaken lock must start again from x = 0 and climb at the usual 0.5 per second. A leftover
// climb running beside the new one would show up as a larger x.
TEST(AimAssistSnap, ALockRetakenAfterLookInputSnapsAtTheNormalPace) {
    AimRig rig;
    lockBox({0, kEye.y, 10});
    rig.g.runFor(0.5);
    rig.g.axis("Mouse X", 0.1f);
    rig.g.frame();
    rig.g.axis("Mouse X", 0.0f);
    rig.g.frame();
    ASSERT_TRUE(rig.aim->locked);
    ASSERT_FLOAT_EQ(rig.aim->x, 0.0f);
    rig.g.runFor(1.0);
    EXPECT_NEAR(rig.aim->x, 0.5f, 0.051f);
}

// Hit resolution, on the view, kills the first soldier; a second stands right behind it.
TEST(AimAssistKill, NoNewLockForAboutFourSecondsAfterAKill) {
    AimRig rig;
    auto* shooter = rig.view->addComponent<RaycastFire>();
    shooter->inaccuracy = 0.0f;
    box("Untagged", EnemyLayers::kBodyPart, {0, -0.5f, 0}, {40, 1, 40});
    // The shot's effects get templates that build nothing, as only the hit matters here.
    for (Template* effect : {&shooter->tracer, &shooter->impactblood, &shooter->impactnormal})
        *effect = Template("effect", [](SceneObject&) {});
    SceneObject* first = instantiate(enemyai::EnemyTemplates::soldier(), {0, 0, 6}, Quat::euler(0, 180, 0));
    // One hit point makes a single shot enough to kill.
    first->getComponent<enemyai::CharacterDamage>()->hitPoints = 1.0f;
    SceneObject* second = instantiate(enemyai::EnemyTemplates::soldier(), {0, 0, 14}, Quat::euler(0, 180, 0));
    rig.g.runFor(0.5);
    ASSERT_TRUE(rig.aim->locked);
    ASSERT_TRUE(rig.aim->target->isChildOf(&first->transform()));

    shooter->fire();
    rig.g.frame();
    ASSERT_TRUE(first->getComponent<enemyai::CharacterDamage>()->isDead());
    EXPECT_TRUE(rig.aim->targetNull);
    EXPECT_TRUE(rig.aim->target.empty());
    // The lock flag outlives the target: the view rests until look input.
    const Quat resting = rig.view->transform().rotation();
    rig.g.runFor(0.5);
    EXPECT_TRUE(rig.aim->locked);
    EXPECT_EQ(rig.view->transform().rotation(), resting);

    // Look input is what clears the leftover lock flag. It lasts one frame, so from then on only
    // the wait after the kill holds off the search.
    rig.g.axis("Mouse Y", 0.1f);
    rig.g.frame();
    rig.g.axis("Mouse Y", 0.0f);
    rig.g.runFor(3.3);  // 3.84 s since the kill
    EXPECT_FALSE(rig.aim->locked);
    // This reaches 4.14 s after the kill, so the wait must end between 3.84 s and here.
    rig.g.runFor(0.3);
    EXPECT_TRUE(rig.aim->locked);
    ASSERT_TRUE(rig.aim->target);
    EXPECT_TRUE(rig.aim->target->isChildOf(&second->transform()));
}

TEST(AimAssistSnap, WithoutAWeaponHolderOnlyTheViewTurns) {
    AimRig rig;
    rig.aim->weapons = nullptr;
    const Quat holderBefore = rig.holder->transform().localRotation();
    SceneObject* b = lockBox({1.5f, 3.0f, 10}, {4, 5, 1});
    rig.g.runFor(2.5);
    // The missing holder is reported once, not on each of the 125 frames.
    EXPECT_EQ(rig.g.log().count("AutoAiming: no weapon holder set"), 1);
    EXPECT_LT(degreesBetween(rig.viewForward(), b->transform().position() - rig.view->transform().position()), 0.5f);
    EXPECT_EQ(rig.holder->transform().localRotation(), holderBefore);
}
