/*
 * Starts tweens in a running TestGame and checks the target's value partway, at the end, and after
 * the tween was replaced or its target destroyed. Starting one returns a handle that stays active
 * until the tween ends or is cut off; the frames in between do the moving. Moves stand still at
 * time scale zero, whereas panel animations run on.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/tween/panelanimation.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Compares each axis separately, so that a failure shows which one is off.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(TweenMove, ReachesItsTargetAtOneSecondAndHoldsAtTimeScaleZero) {
    TestGame g;
    Transform& gun = g.scene().createObject("gun")->transform();
    TweenHandle h = Tween::moveLocal(gun, {0, 0, 2}, 1.0f);
    g.runFor(0.5);
    expectNear(gun.localPosition(), {0, 0, 1});
    // The pause lasts longer than the whole tween, so a move running on real time would have
    // finished by now.
    Time::setTimeScale(0);
    g.runFor(3.0);
    expectNear(gun.localPosition(), {0, 0, 1});
    EXPECT_TRUE(h.active());
    Time::setTimeScale(1);
    // 30 frames ran before the pause, and 29 more make 59 of the 60 in a second, so z is still
    // just short of 2. The next frame lands it.
    g.runFrames(29);
    EXPECT_LT(gun.localPosition().z, 2.0f);
    g.frame();
    EXPECT_EQ(gun.localPosition(), (Vec3{0, 0, 2}));  // exactly, not nearly
    EXPECT_FALSE(h.active());
}

TEST(TweenMove, SecondMoveReplacesTheFirstButNotARotation) {
    TestGame g;
    Transform& gun = g.scene().createObject("gun")->transform();
    TweenHandle first = Tween::moveLocal(gun, {10, 0, 0}, 1.0f);
    TweenHandle turn = Tween::rotateLocal(gun, {0, 90, 0}, 1.0f);
    g.runFor(0.5);
    // By now the first move has brought x to 5. The new one starts from there and replaces only
    // the other move on this transform; the rotation keeps running.
    TweenHandle second = Tween::moveLocal(gun, {0, 1, 0}, 0.25f);
    EXPECT_FALSE(first.active());
    EXPECT_TRUE(turn.active());
    g.runFor(0.5);
    // The second move ended at 0.75 s; had the first gone on beside it, it
    // would have pulled x to 10 over the last quarter second.
    EXPECT_EQ(gun.localPosition(), (Vec3{0, 1, 0}));
    // A yaw of 90 degrees turns forward into right, which shows that the rotation ran its full
    // second.
    expectNear(gun.localRotation() * Vec3::forward(), Vec3::right());
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST(TweenRotate, ShortestWayOrEulerWay) {
    struct Case {
        RotateWay way;
        float expectYawHalfway;
    };
    // From yaw 0 to 270: the shortest way turns -90, the Euler way +270.
    const Case cases[] = {{RotateWay::Shortest, 315.0f}, {RotateWay::Euler, 135.0f}};
    // Halfway, the shortest way stands at -45, read as 315, and the Euler way at 135. Both end
    // facing left, so only the midpoint tells them apart.
    for (const Case& c : cases) {
        TestGame g;
        Transform& gun = g.scene().createObject("gun")->transform();
        Tween::rotateLocal(gun, {0, 270, 0}, 1.0f, c.way);
        g.runFor(0.5);
        EXPECT_NEAR(gun.localEulerAngles().y, c.expectYawHalfway, 0.05f);
        g.runFor(0.5);
        expectNear(gun.localRotation() * Vec3::forward(), Vec3::left());
    }
}

TEST(TweenFieldOfView, DestroyedTargetEndsQuietlyAndZeroDurationIsImmediate) {
    TestGame g;
    auto* cam = g.scene().createObject("shop camera")->addComponent<Camera>();
    cam->fieldOfView = 60;
    Tween::fieldOfView(*cam, 48, 0.0f);
    // No frame has run yet: a duration of zero sets the value within the call.
    EXPECT_FLOAT_EQ(cam->fieldOfView, 48);

    TweenHandle h = Tween::fieldOfView(*cam, 30, 1.0f);
    g.runFor(0.5);
    // Halfway from 48 to 30.
    EXPECT_NEAR(cam->fieldOfView, 39, 1e-3f);
    destroy(&cam->object());
    // The handle goes inactive with the destroy call itself, before another frame; the second that
    // follows must log no error about the lost target.
    EXPECT_FALSE(h.active());
    g.runFor(1.0);
    EXPECT_EQ(g.log().errorCount(), 0);
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST(TweenPanel, IntroAndOutroByNameOnUnscaledTime) {
    TestGame g;
    auto* panel = g.scene().createObject("weaponSelectionPanel")->addComponent<PanelAnimation>();
    // An unknown name is refused and starts nothing, so it doesn't add to the counts checked at
    // the end.
    EXPECT_FALSE(panel->play("Wobble"));
    EXPECT_TRUE(panel->play(PanelAnimation::kOutro));
    // The outro is already under way when the game freezes, and it still has to finish in its
    // normal duration.
    Time::setTimeScale(0);
    g.runFor(panel->outro.duration);
    EXPECT_FALSE(panel->isPlaying());
    EXPECT_FLOAT_EQ(panel->alpha(), panel->outro.toAlpha);
    EXPECT_TRUE(panel->object().activeSelf());  // hiding is the caller's business
    panel->playIntro();
    EXPECT_TRUE(panel->isPlaying());
    EXPECT_EQ(panel->current(), PanelAnimation::kIntro);
    EXPECT_EQ(panel->introCount(), 1);
    EXPECT_EQ(panel->outroCount(), 1);
}
