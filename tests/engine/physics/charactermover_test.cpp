#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/physics/physics.h"
#include "engine/physics/physicstestscene.h"
#include "engine/physics/physicsworld.h"
#include "support/testgame.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestGame;

namespace {

constexpr float kSkin = 0.05f;  // what the mover may keep between itself and a surface

// Flat ground whose top is y = 0.
struct PhysicsMover : ::testing::Test {
    TestGame g;
    CharacterMover* m = nullptr;
    void SetUp() override {
        box("ground", {0, -0.5f, 0}, {40, 1, 40});
        m = walker({0, 0.02f, 0});
    }
    Vec3 feet() const { return m->transform().position(); }
    // One frame of walking with a little gravity, as a player controller does.
    void walk(Vec3 horizontal, int frames) {
        for (int i = 0; i < frames; ++i) {
            m->move(horizontal + Vec3{0, -0.05f, 0});
            g.runFrames(1);
        }
    }
};

TEST_F(PhysicsMover, StandsGroundedOnFlatGround) {
    EXPECT_FALSE(m->isGrounded());
    unsigned flags = m->move({0, -0.1f, 0});
    EXPECT_TRUE(m->isGrounded());
    EXPECT_TRUE(flags & kCollidedBelow);
    EXPECT_NEAR(feet().y, 0.0f, kSkin);
    // Standing still or walking level, with no fall asked for, it stays on the ground.
    m->move({0, 0, 0});
    EXPECT_TRUE(m->isGrounded());
    m->move({0.1f, 0, 0});
    EXPECT_TRUE(m->isGrounded());
    m->move({-0.1f, 0, 0});
    // Walking on keeps it grounded and at the same height.
    walk({0, 0, 0.1f}, 20);
    EXPECT_TRUE(m->isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, kSkin);
    EXPECT_NEAR(feet().z, 2.0f, 1e-3f);
}

// Only a walker that stood on the ground is held to it; one in the air a
// little above the ground that asks for no vertical move stays where it is.
TEST_F(PhysicsMover, AWalkerInTheAirAskingForNoVerticalMoveIsNotSnappedDown) {
    const struct {
        const char* name;
        Vec3 step;
    } cases[] = {{"standing still", {0, 0, 0}}, {"walking level", {0.1f, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m->move({0, -0.1f, 0});
        ASSERT_TRUE(m->isGrounded());
        const float onGround = feet().y;
        m->move({0, 0.03f, 0});  // a small hop, still within the ground's reach
        ASSERT_FALSE(m->isGrounded());
        const float height = feet().y;
        ASSERT_NEAR(height - onGround, 0.03f, 1e-3f);
        const unsigned flags = m->move(c.step);
        EXPECT_FALSE(m->isGrounded());
        EXPECT_FALSE(flags & kCollidedBelow);
        EXPECT_NEAR(feet().y, height, 1e-4f);
    }
}

TEST_F(PhysicsMover, ReportsItsVelocityOverTheFrame) {
    g.runFrames(1);
    m->move({0.1f, 0, 0});
    EXPECT_NEAR(m->velocity().x, 0.1f * 60, 0.01f);
    EXPECT_NEAR(m->velocity().y, 0.0f, 0.01f);
}

TEST_F(PhysicsMover, SlidesAlongAWallMetAtFortyFiveDegrees) {
    // A wall across the path, turned 45 degrees: its face looks back and to the right.
    box("wall", {0, 1, 3}, {10, 2, 0.5f})->transform().setRotation(Quat::euler(0, 45, 0));
    walk({0, 0, 0.1f}, 60);
    Vec3 p = feet();
    // Held back by the wall, but carried along it (to the left, and on forward
    // as the wall recedes) instead of standing still.
    EXPECT_LT(p.z, 5.0f);
    EXPECT_LT(p.x, -1.0f);
    // Never inside: the capsule centre stays its radius away from the wall's plane.
    Vec3 n = Quat::euler(0, 45, 0) * Vec3::back();
    float gap = dot(p + Vec3{0, 1, 0} - Vec3{0, 1, 3}, n);
    EXPECT_GT(gap, 0.25f + 0.5f - kSkin);
    EXPECT_TRUE(m->collisionFlags() & kCollidedSides);
}

TEST_F(PhysicsMover, StopsUnderACeiling) {
    box("ceiling", {0, 3.0f, 0}, {4, 1, 4});  // underside at 2.5
    m->move({0, -0.1f, 0});
    unsigned flags = m->move({0, 2.0f, 0});
    EXPECT_TRUE(flags & kCollidedAbove);
    EXPECT_NEAR(feet().y, 0.5f, kSkin);
    // A headroom ray from the standing height sees the ceiling.
    auto hit = Physics::raycast(feet() + Vec3{0, 1, 0}, Vec3::up(), 2.2f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "ceiling");
}

struct StepCase {
    const char* label;
    float stepHeight;
    bool climbs;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.label; }

class PhysicsMoverSteps : public PhysicsMover, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsMoverSteps, ClimbsStepsUpToItsStepHeight) {
    const StepCase& c = GetParam();
    box("step", {0, c.stepHeight / 2, 3}, {4, c.stepHeight, 4});  // front edge at z = 1
    walk({0, 0, 0.1f}, 40);
    if (c.climbs) {
        EXPECT_NEAR(feet().y, c.stepHeight, kSkin);
        EXPECT_GT(feet().z, 2.0f);
        EXPECT_TRUE(m->isGrounded());
    } else {
        EXPECT_NEAR(feet().y, 0.0f, kSkin);
        EXPECT_LT(feet().z, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, PhysicsMoverSteps,
                         ::testing::Values(StepCase{"low_kerb", 0.1f, true}, StepCase{"stair", 0.3f, true},
                                           StepCase{"knee_high", 0.6f, false}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST_F(PhysicsMover, LeavesTheGroundOffALedge) {
    box("platform", {0, 2.5f, 0}, {2, 1, 2});  // top at 3, edge at z = 1
    m->transform().setPosition({0, 3.02f, 0});
    walk({0, 0, 0.05f}, 4);
    EXPECT_TRUE(m->isGrounded());
    EXPECT_NEAR(feet().y, 3.0f, kSkin);
    walk({0, 0, 0.05f}, 40);
    EXPECT_FALSE(m->isGrounded());
    EXPECT_LT(feet().y, 3.0f - 0.5f);
    // Walked off level, with no fall asked for, it is off the ground but does not
    // drop: only its round bottom settles a little as it rolls over the edge.
    m->transform().setPosition({0, 3.02f, 0});
    walk({0, 0, 0.05f}, 2);
    ASSERT_TRUE(m->isGrounded());
    for (int i = 0; i < 30; ++i) m->move({0, 0, 0.05f});
    EXPECT_FALSE(m->isGrounded());
    EXPECT_GT(feet().y, 3.0f - 0.15f);
}

TEST_F(PhysicsMover, WalksUpAGentleSlopeButNotASteepOne) {
    auto ramp = [](const char* name, float x, float degrees) {
        BoxCollider* b = box(name, {x, 0, 4}, {2, 0.2f, 6});
        b->transform().setRotation(Quat::euler(-degrees, 0, 0));  // rises towards +Z
    };
    ramp("gentle", 0, 20);
    ramp("steep", 6, 60);
    // The ramps' tops are 0.1 above their centre lines, which rise tan(angle) per unit.
    auto surface = [](float z, float degrees) {
        float t = degrees * kDeg2Rad;
        return (z - 4) * std::tan(t) + 0.1f / std::cos(t);
    };
    walk({0, 0, 0.1f}, 50);
    EXPECT_GT(feet().z, 4.5f);
    EXPECT_NEAR(feet().y, surface(feet().z, 20), 0.1f);
    EXPECT_TRUE(m->isGrounded());
    m->transform().setPosition({6, 0.02f, 0});
    walk({0, 0, 0.1f}, 50);
    EXPECT_LT(feet().y, 0.5f);
    EXPECT_LT(feet().z, 4.0f);
}

TEST_F(PhysicsMover, HeightAndCentreChangeAtRunTime) {
    box("beam", {0, 1.75f, 3}, {4, 0.5f, 1});  // underside at 1.5
    walk({0, 0, 0.1f}, 30);
    EXPECT_LT(feet().z, 2.6f);  // standing, blocked by the beam
    m->setHeight(1.0f);
    m->setCenter({0, 0.5f, 0});
    walk({0, 0, 0.1f}, 30);
    EXPECT_GT(feet().z, 4.0f);  // crouched, under it
    EXPECT_NEAR(feet().y, 0.0f, kSkin);
    // The shorter capsule is what queries see.
    EXPECT_FALSE(Physics::raycast(feet() + Vec3{-3, 1.5f, 0}, Vec3::right(), 6.0f));
    EXPECT_TRUE(Physics::raycast(feet() + Vec3{-3, 0.5f, 0}, Vec3::right(), 6.0f));
}

TEST_F(PhysicsMover, RigidBodiesDoNotPushIt) {
    m->move({0, -0.1f, 0});
    Vec3 before = feet();
    Rigidbody* ball = body("ball", {0, 1, -3}, 0.4f, 50.0f);
    ball->setUseGravity(false);
    ball->setVelocity({0, 0, 20});
    g.runFrames(30);
    EXPECT_NEAR(distance(feet(), before), 0.0f, 1e-4f);
    EXPECT_LT(ball->transform().position().z, 0.0f);  // it bounced off instead
}

TEST_F(PhysicsMover, DoesNothingWhileDisabled) {
    m->setEnabled(false);
    EXPECT_EQ(m->move({0, 0, 1}), kCollidedNone);
    EXPECT_NEAR(feet().z, 0.0f, 1e-6f);
    // A disabled mover is no collider either.
    EXPECT_FALSE(Physics::raycast({-3, 1, 0}, Vec3::right(), 6.0f));
}

}  // namespace

namespace {

// A walker meets another walker's capsule, not the parts hung on it (an arm
// reaching out towards it); once the other stops walking (a dead body), its
// parts block again.
TEST_F(PhysicsMover, AWalkerMeetsAnotherWalkersCapsuleNotItsPartsUnlessThatOneStopped) {
    const struct {
        const char* name;
        bool otherWalks;
        float stopsAtX;  // where the first walker's feet end
    } cases[] = {{"the other walks: its capsule at x 3 stops it at 2", true, 2.0f},
                 {"the other stopped: its arm at x 1..2 stops it at 0.5", false, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m->transform().setPosition({0, 0.02f, 0});
        CharacterMover* other = walker({3, 0.02f, 0});
        BoxCollider* arm = box("arm", {1.5f, 1, 0}, {1, 0.5f, 0.5f});
        arm->transform().setParent(&other->transform());
        other->setEnabled(c.otherWalks);
        g.runFrames(1);
        walk({0.05f, 0, 0}, 80);
        EXPECT_NEAR(feet().x, c.stopsAtX, 2 * kSkin);
        destroy(&other->object());
        g.runFrames(1);
    }
}

}  // namespace

// A move gathers what lies round the walker once and sweeps against that; a
// sweep must find exactly what a sweep through the whole world finds, for
// every kind of neighbour: walkers beside it and in its way, a walker's part,
// boxes, a ball, a mesh floor, a wall a hair away.
TEST_F(PhysicsMover, SweepsAmongTheGatheredNeighboursFindWhatTheWholeWorldSweepFinds) {
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.05f;
        walker({1.2f * std::cos(a), 0.02f, 1.2f * std::sin(a)});
    }
    CharacterMover* stopped = walker({0, 0.02f, -1.3f});
    stopped->setEnabled(false);
    box("arm", {0.4f, 1.2f, -1.3f}, {0.6f, 0.2f, 0.2f})->transform().setParent(&stopped->transform());
    box("crate", {-0.9f, 0.25f, 0.2f}, {0.5f, 0.5f, 0.5f});
    box("wall", {0.0f, 1.0f, 1.02f + 0.5f}, {4, 2, 1});
    sphere("ball", {0.7f, 1.9f, 0.0f}, 0.3f);
    floorQuad("mesh floor", {0, 0.001f, 0}, 3.0f);
    g.runFrames(1);

    PhysicsWorld& world = PhysicsWorld::current();
    world.sync();  // as a move does first
    const Vec3 centre = m->transform().transformPoint(m->center());
    const Vec3 reach{1.5f, 1.5f, 1.5f};
    int hits = 0;
    for (int dir = 0; dir < 16; ++dir) {
        const float a = static_cast<float>(dir) * 0.3927f;
        for (Vec3 motion : {Vec3{std::cos(a), 0, std::sin(a)} * 0.8f, Vec3{std::cos(a), -0.6f, std::sin(a)} * 0.5f,
                            Vec3{0, 0.35f, 0}, Vec3{0, -0.4f, 0}, Vec3{std::cos(a), 0, std::sin(a)} * 2e-4f}) {
            auto whole = world.sweepMover(*m, centre, centre + motion);
            world.gatherMoverNeighbours(*m, centre - reach, centre + reach);
            auto gathered = world.sweepMover(*m, centre, centre + motion);
            world.forgetMoverNeighbours();
            ASSERT_EQ(whole.has_value(), gathered.has_value()) << "direction " << dir;
            if (!whole) continue;
            ++hits;
            EXPECT_EQ(whole->fraction, gathered->fraction) << "direction " << dir;
            EXPECT_EQ(whole->normal, gathered->normal) << "direction " << dir;
        }
    }
    EXPECT_GT(hits, 40);  // the crowd is close: most sweeps meet something
}

// The colliders under a walker are kept between its moves; a collider put
// under it, or added there, after it moved moves with it from then on.
TEST_F(PhysicsMover, ACollidersPutOrAddedUnderAWalkerAfterItMovedGoWithIt) {
    walk({0.05f, 0, 0}, 5);
    BoxCollider* carried = box("carried", feet() + Vec3{0, 3, 0}, {0.2f, 0.2f, 0.2f});
    carried->transform().setParent(&m->transform(), true);
    walk({0.05f, 0, 0}, 20);
    SceneObject* holder = place("holder", feet() + Vec3{0, 4, 0}, 0);
    holder->transform().setParent(&m->transform(), true);
    walk({0.05f, 0, 0}, 5);
    holder->addComponent<SphereCollider>()->setRadius(0.1f);
    walk({0.05f, 0, 0}, 20);
    for (auto [name, height] : {std::pair{"carried", 3.0f}, std::pair{"holder", 4.0f}}) {
        SCOPED_TRACE(name);
        auto hit = Physics::raycast(feet() + Vec3{0, height, -5}, Vec3::forward(), 10.0f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name, name);
    }
}

// Walking into another walker head on, the capsules end a skin apart;
// passing just clear of its side, the walker is not held up at all.
TEST_F(PhysicsMover, AWalkerStopsASkinFromAnotherWalkersCapsuleAndPassesOneClearOfIt) {
    const struct {
        const char* name;
        float offset;  // how far beside the walker's line the other stands
        bool stops;
    } cases[] = {{"head on", 0.0f, true}, {"clear, 1.05 beside", 1.05f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m->transform().setPosition({0, 0.02f, 0});
        CharacterMover* other = walker({3, 0.02f, c.offset});
        g.runFrames(1);
        walk({0.05f, 0, 0}, 80);
        if (c.stops) {
            // The axes two radii (1.0) apart, less no more than a skin.
            EXPECT_LT(feet().x, 2.0f);
            EXPECT_GT(feet().x, 2.0f - kSkin);
        } else {
            EXPECT_NEAR(feet().x, 4.0f, 1e-3f);
            EXPECT_NEAR(feet().z, 0.0f, 1e-4f);
        }
        destroy(&other->object());
        g.runFrames(1);
    }
}
