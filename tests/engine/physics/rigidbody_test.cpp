/*
 * Checks how rigid bodies move under gravity, forces, torques and explosions by running a game
 * frame by frame and reading back positions and velocities. Each test makes its TestGame first,
 * then creates bodies, acts on them, runs frames and compares the outcome with physics worked out
 * by hand. Pushes are measured over a single frame, because a force needs a fixed step to turn
 * into speed. Gravity is switched off for those measurements, so the push is the only source of
 * motion.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics.h"
#include "engine/physics/physicstestscene.h"
#include "support/testgame.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestGame;

namespace {

// 50 frames a second: every frame runs exactly one fixed step of 0.02 s.
constexpr double kStepRate = 50.0;
// Must stay equal to 1 / kStepRate (1 / 50 = 0.02), because the expected speeds below are worked
// out from it.
constexpr float kStep = 0.02f;

TEST(PhysicsBodies, FallUnderGravityUnlessToldNotTo) {
    TestGame g(1, kStepRate);
    Rigidbody* falling = body("falling", {0, 10, 0}, 0.5f);
    Rigidbody* floating = body("floating", {5, 10, 0}, 0.5f);
    floating->setUseGravity(false);
    // Fifty steps of 0.02 s make one second: a fall of 4.905, ending near y 5.095. Moving in steps
    // shifts that by about 0.1, which the tolerance of 0.3 absorbs.
    g.runFrames(50);
    // Half g t squared after one second, give or take the integrator's step.
    EXPECT_NEAR(falling->transform().position().y, 10.0f - 0.5f * 9.81f, 0.3f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10.0f);
}

TEST(PhysicsBodies, LandAndRestOnTheFloor) {
    TestGame g(1, kStepRate);
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* ball = body("ball", {0, 3, 0}, 0.5f);
    // The floor's top is at -0.5 + 0.5 = 0, so the ball rests with its centre at 0.5. Falling 2.5
    // units takes about 0.7 s, and the rest of the 3 s lets it settle.
    g.runFrames(150);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    // A body moved by game code is taken where it was put.
    ball->transform().setPosition({4, 3, 0});
    g.runFrames(1);
    EXPECT_NEAR(ball->transform().position().x, 4.0f, 1e-3f);
    EXPECT_GT(ball->transform().position().y, 2.9f);
}

struct PushCase {
    const char* label;
    ForceMode mode;
    float push;
    float expectedSpeed;  // after one fixed step, mass 2
};

// GoogleTest finds this overload through the namespace of PushCase, so the two must stay in the
// same one. Without it a failure would show the parameter as raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.label; }

class PhysicsForceModes : public ::testing::TestWithParam<PushCase> {};

TEST_P(PhysicsForceModes, ChangeVelocityByMassAndStep) {
    const PushCase& c = GetParam();
    TestGame g(1, kStepRate);
    Rigidbody* rb = body("b", {0, 0, 0}, 0.5f, 2.0f);
    rb->setUseGravity(false);
    g.runFrames(1);
    rb->addForce({c.push, 0, 0}, c.mode);
    g.runFrames(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f);
}

// Only Force and Acceleration are scaled by the step, and only Force and Impulse are divided by
// the mass. A push of 10 on mass 2 therefore gives 0.1, 0.2, 5 and 10 in the order of the rows.
// The labels become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForceModes,
                         ::testing::Values(PushCase{"force", ForceMode::Force, 10, 10 / 2.0f * kStep},
                                           PushCase{"acceleration", ForceMode::Acceleration, 10, 10 * kStep},
                                           PushCase{"impulse", ForceMode::Impulse, 10, 10 / 2.0f},
                                           PushCase{"velocity_change", ForceMode::VelocityChange, 10, 10}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(PhysicsBodies, RelativeForceAndTorqueFollowTheBodysAxes) {
    TestGame g(1, kStepRate);
    Rigidbody* rb = body("case", {0, 0, 0}, 0.5f);
    rb->setUseGravity(false);
    rb->transform().setRotation(Quat::euler(0, 90, 0));  // its forward is world +X
    g.runFrames(1);
    rb->addRelativeForce({0, 0, 50});
    rb->addRelativeTorque({0, 0, 5});
    g.runFrames(1);
    EXPECT_GT(rb->velocity().x, 0.5f);
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
    // Read in world axes: the torque was about the body's own Z, which the 90 degree turn has laid
    // along world X.
    Vec3 spin = rb->angularVelocity();
    EXPECT_GT(spin.x, 0.1f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-3f);
}

TEST(PhysicsBodies, ForceAtAPointPushesAndTurns) {
    TestGame g(1, kStepRate);
    Rigidbody* rb = body("crate", {0, 0, 0}, 0.5f);
    rb->setUseGravity(false);
    g.runFrames(1);
    // Pushed forward at its right side: moves forward and turns to the left (about -Y).
    rb->addForceAtPosition({0, 0, 100}, {0.5f, 0, 0});
    g.runFrames(1);
    EXPECT_GT(rb->velocity().z, 1.0f);
    // The torque is offset cross force: (0.5, 0, 0) x (0, 0, 100) = (0, -50, 0), hence a negative
    // spin about Y.
    EXPECT_LT(rb->angularVelocity().y, -0.1f);
}

TEST(PhysicsBodies, KinematicBodiesFollowTheirTransformAndIgnorePushes) {
    TestGame g(1, kStepRate);
    Rigidbody* rb = body("door", {0, 5, 0}, 0.5f);
    rb->setKinematic(true);
    rb->addForce({100, 0, 0}, ForceMode::Impulse);
    g.runFrames(10);
    EXPECT_EQ(rb->transform().position(), Vec3(0, 5, 0));
    rb->transform().setPosition({0, 5, 3});
    // No frame runs between the move and the ray, so the query itself has to see the new position.
    auto hit = Physics::raycast({0, 5, 0}, Vec3::forward());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, rb);
}

TEST(PhysicsExplosion, PushesTheNearerBodyHarderAndNothingOutsideItsRadius) {
    TestGame g(1, kStepRate);
    Rigidbody* near = body("near", {2, 0, 0}, 0.5f);
    Rigidbody* far = body("far", {-4, 0, 0}, 0.5f);
    // Its nearest point is 6.5 from the origin, half a unit beyond the blast radius of 6.
    Rigidbody* outside = body("outside", {0, 0, 7}, 0.5f);
    for (Rigidbody* rb : {near, far, outside}) rb->setUseGravity(false);
    g.runFrames(1);
    // As an explosion does it: every collider in reach, all layers.
    for (Collider* c : Physics::overlapSphere({0, 0, 0}, 6.0f, LayerMask::everything()))
        if (Rigidbody* rb = c->attachedRigidbody()) rb->addExplosionForce(200, {0, 0, 0}, 6.0f, 0);
    outside->addExplosionForce(200, {0, 0, 0}, 6.0f, 0);  // out of reach even when asked directly
    g.runFrames(1);
    float nearSpeed = near->velocity().magnitude(), farSpeed = far->velocity().magnitude();
    EXPECT_GT(nearSpeed, farSpeed);
    EXPECT_GT(farSpeed, 0.0f);
    EXPECT_GT(near->velocity().x, 0.0f);
    EXPECT_LT(far->velocity().x, 0.0f);
    EXPECT_EQ(outside->velocity(), Vec3{});
    // Linear fall-off, measured to the nearest point of each body: 1.5 and 3.5 units of 6.
    EXPECT_NEAR(nearSpeed, 200 * (1 - 1.5f / 6) * kStep, 0.05f);
    // Worked out, the near body gets 200 * 0.75 * 0.02 = 3.0 and the far one 200 * (2.5 / 6) *
    // 0.02, about 1.67.
    EXPECT_NEAR(farSpeed, 200 * (1 - 3.5f / 6) * kStep, 0.05f);
}

TEST(PhysicsExplosion, UpwardModifierThrowsBodiesUp) {
    TestGame g(1, kStepRate);
    Rigidbody* rb = body("crate", {3, 0, 0}, 0.5f);
    rb->setUseGravity(false);
    g.runFrames(1);
    // The body is level with the blast and has no gravity, so its upward speed can come only from
    // the last argument. The sideways push must survive as well.
    rb->addExplosionForce(200, {0, 0, 0}, 6.0f, 3.0f);
    g.runFrames(1);
    EXPECT_GT(rb->velocity().y, 0.5f);
    EXPECT_GT(rb->velocity().x, 0.5f);
}

}  // namespace
