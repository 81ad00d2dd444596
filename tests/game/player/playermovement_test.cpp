/*
 * Drives the player rig through buttons and axes and checks its speed, jumps, fall damage,
 * crouching and footsteps. Most tests first call settle(), so that landing and the wait for the
 * first jump don't disturb them; the tests about that wait and about falling skip it. Jumps are
 * read frame by frame with holdAndLog, falls with dropFrom. Posture flags are sometimes written
 * straight into the controller to reach a state without its button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/time/time.h"
#include "game/player/weaponselector.h"
#include "playerfixture.h"

using namespace engine;
using playertest::PlayerFixture;
using playertest::PlayerWorld;

namespace {

class PlayerMove : public PlayerFixture {};
class PlayerRun : public PlayerFixture {};
class PlayerJump : public PlayerFixture {};
class PlayerCrouch : public PlayerFixture {};
class PlayerFootsteps : public PlayerFixture {};

}  // namespace

TEST_F(PlayerMove, AnyStickDeflectionMovesAtFullWalkingSpeedInTheStickDirection) {
    settle();
    struct Case {
        float h, v;
    };
    // The body faces +Z, so the stick's right is +X.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{-1, 0.5f}, Case{0.2f, 0}, Case{0, -0.1f}}) {
        SCOPED_TRACE(testing::Message() << "stick " << c.h << "," << c.v);
        g.axis("Horizontal", c.h);
        g.axis("Vertical", c.v);
        g.runFor(0.4);
        EXPECT_NEAR(horizontalSpeed(), pc->normalspeed, 0.05f);
        // For (-1, 0.5) this is about (-0.89, 0, 0.45). Comparing unit vectors keeps the check on
        // direction apart from the one on speed.
        const Vec3 want = Vec3{c.h, 0, c.v}.normalized();
        EXPECT_NEAR(distance(mover().velocity().normalized(), want), 0.0f, 0.01f);
    }
}

TEST_F(PlayerMove, WithoutInputResponseTheBodyOnlyFalls) {
    settle();
    // The selector gives the input back every frame while its grid is closed.
    body->getComponent<WeaponSelector>()->setEnabled(false);
    pc->respondstoInput = false;
    g.axis("Vertical", 1);
    // The settled body already stands on the floor, so falling can't move it, and any shift would
    // come from the stick.
    const Vec3 before = position();
    g.runFor(0.5);
    EXPECT_NEAR(distance(position(), before), 0.0f, 1e-3f);
}

TEST_F(PlayerRun, NeedsFire2ForwardSpeedAndStandingPosture) {
    settle();
    enum class Posture { Standing, Crouched, CrouchAiming };
    struct Case {
        const char* what;
        float h, v;
        bool fire2;
        Posture posture;
        bool wantRunning;
        float wantSpeed;
    };
    // The speeds tell three gaits apart: 8 running, 4 walking, 1 in either low posture. Each case
    // after the first two holds Fire2 but lacks one of the other conditions.
    const Case cases[] = {
        {"forward with Fire2", 0, 1, true, Posture::Standing, true, 8},
        {"forward without Fire2", 0, 1, false, Posture::Standing, false, 4},
        {"Fire2 standing still", 0, 0, true, Posture::Standing, false, 0},
        {"Fire2 walking back", 0, -1, true, Posture::Standing, false, 4},
        {"Fire2 strafing", 1, 0, true, Posture::Standing, false, 4},
        {"Fire2 crouched", 0, 1, true, Posture::Crouched, false, 1},
        {"Fire2 crouch-aiming", 0, 1, true, Posture::CrouchAiming, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        releaseAll();
        // Both flags are rewritten for every case, because releasing the buttons doesn't undo a
        // posture left by the case before.
        pc->crouching = c.posture == Posture::Crouched;
        pc->aimingandcrouching = c.posture == Posture::CrouchAiming;
        // Time without input for the body to come to rest; otherwise a case could start with the
        // forward speed of the last one.
        g.runFor(0.3);
        g.axis("Horizontal", c.h);
        g.axis("Vertical", c.v);
        if (c.fire2) g.hold("Fire2");
        g.runFor(0.6);
        EXPECT_EQ(pc->running, c.wantRunning);
        EXPECT_NEAR(horizontalSpeed(), c.wantSpeed, 0.05f);
    }
}

TEST_F(PlayerRun, TheRunStartsOnlyOnceTheBodyAlreadyMovesForward) {
    settle();
    g.hold("Fire2");
    g.axis("Vertical", 1);
    g.frame();
    // The first frame of the push still sees the body at rest.
    EXPECT_FALSE(pc->running);
    EXPECT_FLOAT_EQ(pc->speed, pc->normalspeed);
    g.runFor(0.2);
    EXPECT_TRUE(pc->running);
    EXPECT_FLOAT_EQ(pc->speed, pc->runspeed);
}

// Jump frames are the ones that leave the upward speed exactly at a jump's value.
struct JumpLog {
    std::vector<double> at;
    // Seconds between a jump and the latest earlier frame spent in the air. The first entry means
    // nothing if the body had not been airborne before.
    std::vector<double> sinceLastAirborne;
    std::vector<float> upwardSpeed;
    float peak = 0;  // highest rise above where the hold began
};

// Leaves the button held on return, which lets a caller add a second one on top. The frame count
// is rounded down, so the log may end just short of `seconds`.
JumpLog holdAndLog(PlayerWorld& w, const char* button, double seconds) {
    JumpLog log;
    double lastAirborne = -1;
    const float startY = w.position().y;
    w.g.hold(button);
    const int frames = static_cast<int>(seconds / w.g.frameTime());
    for (int i = 0; i < frames; ++i) {
        w.g.frame();
        const double now = Time::time();
        const float up = w.pc->moveDirection.y;
        // An exact float comparison works because the jump assigns one of these two values; a
        // frame later gravity has already changed it.
        if (up == w.pc->jumpHeight || up == w.pc->specialJumpHeight) {
            log.at.push_back(now);
            log.sinceLastAirborne.push_back(now - lastAirborne);
            log.upwardSpeed.push_back(up);
        }
        // Updated after the jump check, so a jump is measured from an earlier frame in the air and
        // not from its own.
        if (w.pc->airTime > 0) lastAirborne = now;
        log.peak = std::max(log.peak, w.position().y - startY);
    }
    return log;
}

TEST_F(PlayerJump, HeldJumpWaitsForTheStartThenRepeatsAtTheInterval) {
    // Placed just above the floor, the body stands on it from its first frame:
    // only the start-of-scene wait applies.
    JumpLog log = holdAndLog(*this, "Jump", 6.0);
    ASSERT_GE(log.at.size(), 3u);
    EXPECT_GT(log.at[0], 1.2);
    // A jump can happen only on a frame, so it may come up to one frame after the wait ends; the
    // tiny extra absorbs rounding.
    EXPECT_LE(log.at[0], 1.2 + g.frameTime() + 1e-6);
    for (size_t i = 1; i < log.at.size(); ++i) {
        SCOPED_TRACE(i);
        // The interval runs from the landing, not from the previous take-off, so the length of the
        // flight doesn't matter.
        EXPECT_GT(log.sinceLastAirborne[i], 1.5);
        EXPECT_LE(log.sinceLastAirborne[i], 1.5 + g.frameTime() + 1e-6);
        EXPECT_FLOAT_EQ(log.upwardSpeed[i], pc->jumpHeight);
    }
}

TEST(PlayerPlacedInTheAir, IsLeftWhereItWasPlacedAndFallsFromThere) {
    PlayerWorld w(Vec3{0, 3, 0});
    w.g.frame();
    EXPECT_FALSE(w.grounded());
    EXPECT_GT(w.pc->airTime, 0.0f);
    // One frame of gravity from the spot it was placed at, nothing more.
    const float dt = static_cast<float>(w.g.frameTime());
    // Gravity changes the speed before the body moves, so the first step is g * dt * dt and not
    // half of that. At gravity 20 and a dt of 0.02 it would be 0.008.
    EXPECT_NEAR(w.position().y, 3.0f - w.pc->gravity * dt * dt, 1e-4f);
}

TEST_F(PlayerJump, BackGivesTheHighJumpUnlessJumpIsHeldToo) {
    settle();
    // One second is enough for the peak, reached after 15 / 20 = 0.75 s, but too short for the 1.5
    // s flight to end, so exactly one jump is logged.
    JumpLog high = holdAndLog(*this, "Back", 1.0);
    ASSERT_EQ(high.at.size(), 1u);
    EXPECT_FLOAT_EQ(high.upwardSpeed[0], 15.0f);
    // Rises to v^2 / 2g = 5.6 above the floor.
    EXPECT_NEAR(high.peak, 15.0f * 15.0f / (2 * pc->gravity), 0.3f);

    ASSERT_TRUE(g.runUntil([this] { return grounded(); }, 3.0));
    // Three seconds leave room for the 1.5 s wait after landing before the next jump.
    JumpLog both = holdAndLog(*this, "Jump", 3.0);  // "Back" is still held
    ASSERT_FALSE(both.at.empty());
    EXPECT_FLOAT_EQ(both.upwardSpeed[0], pc->jumpHeight);
}

struct Landing {
    float airTime = 0;
    float hitpoints = 0;
};

// Drops the body from `height` above the floor and reads the air time the landing used.
Landing dropFrom(float height, float falldamage) {
    // A world local to the call, so each drop has its own game and the last one is gone before the
    // next starts. That is also why the fall test doesn't use the fixture, which would hold a
    // second game.
    PlayerWorld w(Vec3{0, height, 0});
    w.pc->falldamage = falldamage;
    Landing l;
    // The landing frame counts its own time before it hurts.
    do {
        w.g.frame();
        // Read after every frame; the last reading is from the landing frame, where prevGrounded
        // turns true. The 10 s limit ends the loop if the body fails to land.
        l.airTime = w.pc->airTime;
    } while (!w.pc->prevGrounded && Time::time() < 10);
    w.g.runFor(0.5);
    l.hitpoints = w.pc->hitpoints;
    EXPECT_EQ(w.g.log().errorCount(), 0);
    return l;
}

TEST(PlayerFallDamage, OnlyLandingsAfterMoreThanTwoSecondsHurtByAirTimeAndFactor) {
    struct Case {
        float height, falldamage;
        bool hurts;
    };
    // 45 units take 2.1 s at gravity 20; 10 units take 1 s.
    for (Case c : {Case{45, 10, true}, Case{45, 3, true}, Case{45, 0, false}, Case{10, 10, false}}) {
        SCOPED_TRACE(testing::Message() << c.height << " units, factor " << c.falldamage);
        Landing l = dropFrom(c.height, c.falldamage);
        if (c.hurts) {
            EXPECT_GT(l.airTime, 2.0f);
            // The damage is air time * factor * 2: about 2.12 s with factor 10 costs 42, leaving
            // some 958. The measured air time is used because the landing falls on a whole frame.
            EXPECT_NEAR(l.hitpoints, 1000 - l.airTime * c.falldamage * 2, 1e-2f);
        } else {
            EXPECT_FLOAT_EQ(l.hitpoints, 1000);
        }
    }
}

TEST_F(PlayerCrouch, CrouchTogglesTheLowPostureWhereThereIsHeadroom) {
    settle();
    SceneObject* standIcon = pc->standAttackImage.get();
    SceneObject* crouchIcon = pc->crouchAttackImage.get();
    g.press("Crouch");
    // Long enough for the camera to arrive at its low position, which is checked within 0.01.
    g.runFor(2.0);
    EXPECT_TRUE(pc->crouching);
    EXPECT_FLOAT_EQ(mover().height(), 1.0f);
    // Half the height, so the feet stay at the body's origin: the capsule spans 0 to 1 crouched,
    // as it spans 0 to 2 standing.
    EXPECT_EQ(mover().center(), (Vec3{0, 0.5f, 0}));
    EXPECT_FALSE(pc->canclimb);
    EXPECT_FALSE(standIcon->activeSelf());
    EXPECT_TRUE(crouchIcon->activeSelf());
    EXPECT_NEAR(Camera::main()->transform().localPosition().y, pc->cameralowposition, 0.01f);

    g.press("Crouch");
    g.runFor(2.0);
    EXPECT_FALSE(pc->crouching);
    EXPECT_FLOAT_EQ(mover().height(), 2.0f);
    EXPECT_TRUE(standIcon->activeSelf());
    EXPECT_FALSE(crouchIcon->activeSelf());
    EXPECT_NEAR(Camera::main()->transform().localPosition().y, pc->camerahighposition, 0.01f);
}

TEST_F(PlayerCrouch, UnderALowCeilingTheBodyStaysCrouchedEvenWhenItJumps) {
    settle();
    g.press("Crouch");
    g.runFor(0.2);
    ASSERT_TRUE(pc->crouching);
    // A ceiling within 2.2 units above the feet.
    SceneObject* ceiling = playertest::box({-3, 1.6f, -3}, {3, 2.5f, 3}, "Ceiling");
    g.press("Crouch");
    g.runFor(0.2);
    EXPECT_TRUE(pc->crouching);
    // A jump would normally end the crouch, as the last step of this test shows; here the ceiling
    // must prevent it too.
    g.press("Jump");
    g.runFor(0.6);
    EXPECT_TRUE(pc->crouching);

    destroy(ceiling);
    // Outlasts the 1.5 s that have to pass between jumps, so the next press can take effect.
    g.runFor(2.0);
    g.press("Jump");
    g.runFor(0.2);
    EXPECT_FALSE(pc->crouching);
}

TEST_F(PlayerCrouch, CrouchAimIsSlowAtStandingHeightAndHoldsOffTheCrouch) {
    settle();
    g.press("CrouchAim");
    g.runFor(0.2);
    EXPECT_TRUE(pc->aimingandcrouching);
    EXPECT_TRUE(g.log().contains("crouching"));
    // Pressed while crouch-aiming, the crouch button must do nothing: the body keeps its full
    // height and goes slowly because of the aim alone.
    g.press("Crouch");
    g.axis("Vertical", 1);
    g.runFor(0.5);
    EXPECT_FALSE(pc->crouching);
    EXPECT_FLOAT_EQ(mover().height(), 2.0f);
    EXPECT_NEAR(horizontalSpeed(), pc->crouchspeed, 0.05f);

    g.press("CrouchAim");
    g.runFor(0.5);
    EXPECT_FALSE(pc->aimingandcrouching);
    // The stick is still held forward, so the return to walking speed comes from ending the aim.
    EXPECT_NEAR(horizontalSpeed(), pc->normalspeed, 0.05f);
}

TEST_F(PlayerFootsteps, TheLoopFollowsTheGaitAndPausesWhenStillOrAirborne) {
    settle();
    g.axis("Vertical", 1);
    g.runFor(0.3);
    EXPECT_EQ(footsteps().clip, pc->walkloop);
    EXPECT_TRUE(footsteps().isPlaying());
    EXPECT_TRUE(footsteps().loop());
    EXPECT_FLOAT_EQ(footsteps().pitch(), 1.0f);

    g.hold("Fire2");
    g.runFor(0.3);
    EXPECT_EQ(footsteps().clip, pc->runloop);
    EXPECT_TRUE(footsteps().isPlaying());
    // Walking plays at exactly 1, while the run loop's pitch may vary, so only its range is
    // checked.
    EXPECT_GE(footsteps().pitch(), 0.8f);
    EXPECT_LE(footsteps().pitch(), 1.3f);

    g.release("Fire2");
    // Written directly, without the button; the loop must follow the flag even though the stick
    // hasn't moved.
    pc->crouching = true;
    g.runFor(0.3);
    EXPECT_EQ(footsteps().clip, pc->crouchloop);
    EXPECT_TRUE(footsteps().isPlaying());

    pc->crouching = false;
    g.press("Jump");
    g.runFor(0.1);
    ASSERT_FALSE(grounded());
    // The stick still points forward, so it's the lost ground contact that silences the loop.
    EXPECT_FALSE(footsteps().isPlaying());

    g.axis("Vertical", 0);
    g.runFor(1.0);
    EXPECT_FALSE(footsteps().isPlaying());
}
