/*
 * Feeds zero, NaN, infinite and malformed values to shapes, bodies, walkers and queries, and
 * checks that the rest of the physics world goes on working. The fixture lays a floor and gives a
 * probe, floorSeen(), which runs four kinds of query at six places and spells the results as a
 * string. Tests put the bad input in, often step some frames, and compare that string with
 * kFloorSeen, so one spoiled query shows up by letter and place.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/physics/finite.h"
#include "engine/physics/physics.h"
#include "engine/physics/physicstestscene.h"
#include "support/testgame.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestGame;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A floor whose top is y = 0, and whether every kind of query still finds it
// at a spread of places (one letter per query; capitals are misses).
struct PhysicsBadInput : ::testing::Test {
    TestGame g{1, 50.0};
    void SetUp() override { box("floor", {0, -0.5f, 0}, {40, 1, 40}); }

    static std::string floorSeen() {
        std::string seen;
        auto isFloor = [](const std::optional<RaycastHit>& h) { return h && h->object->name == "floor"; };
        // Four of these x values match where the tests put their bad shapes, while the outer two
        // lie well clear, so both local and widespread damage would show.
        for (float x : {-15.0f, -3.0f, 0.0f, 3.0f, 6.0f, 15.0f}) {
            seen += isFloor(Physics::raycast({x, 10, 1}, Vec3::down())) ? 'r' : 'R';
            seen += isFloor(Physics::raycast({x, 10, 1}, Vec3::down(), 50.0f)) ? 'l' : 'L';
            seen += isFloor(Physics::sphereCast({x, 10, 1}, 0.3f, Vec3::down())) ? 's' : 'S';
            bool touched = false;
            // The sphere may touch other colliders besides the floor, so the loop asks whether the
            // floor is among them instead of looking at the first.
            for (Collider* c : Physics::overlapSphere({x, 0, 1}, 0.5f)) touched |= c->object().name == "floor";
            seen += touched ? 'o' : 'O';
        }
        return seen;
    }
};

// Six places times four queries give 24 letters, and lower case throughout means that nothing was
// missed.
const std::string kFloorSeen = "rlsorlsorlsorlsorlsorlso";

TEST_F(PhysicsBadInput, DegenerateShapesNeitherCrashNorHideTheRest) {
    box("flat", {0, 0, 0}, {0, 0, 0});
    sphere("dot", {3, 0, 0}, 0);
    capsule("stick", {6, 0, 0}, 0, 0);
    place("no mesh", {-3, 0, 0}, 0)->addComponent<MeshCollider>();
    place("empty mesh", {-3, 0, 0}, 0)->addComponent<MeshCollider>()->setMesh(std::make_shared<TriangleMesh>());
    auto broken = std::make_shared<TriangleMesh>();
    broken->vertices = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    broken->indices = {0, 1, 2, 0, 1, 7, -1, 0, 1, 2};  // a point, an index out of range, a dangling pair
    place("broken mesh", {-3, 0, 0}, 0)->addComponent<MeshCollider>()->setMesh(broken);
    Rigidbody* massless = body("massless", {0, 3, 5}, 0.0f);
    CharacterMover* flatWalker = walker({10, 0.02f, 0});
    flatWalker->setRadius(0);
    flatWalker->setHeight(0);

    // Asked once before any frame and again after thirty, since the shapes could do harm on being
    // added or only while the simulation steps.
    EXPECT_EQ(floorSeen(), kFloorSeen);
    flatWalker->move({0, -0.1f, 0.5f});
    g.runFrames(30);
    EXPECT_EQ(floorSeen(), kFloorSeen);
    EXPECT_TRUE(isFinite(massless->transform().position()));
}

// NaN sizes and places: Bullet files each in its box tree, and two such boxes
// there were enough to make every ray, cast and overlap miss everything.
TEST_F(PhysicsBadInput, NaNSizesAndPlacesAreKeptOutUntilMended) {
    BoxCollider* wide = box("nan wide", {0, 0, 0}, {kNaN, 1, 1});
    sphere("nan round", {3, 0, 0}, kNaN);
    capsule("endless", {6, 0, 0}, kInf, 2);
    BoxCollider* lost = box("lost", {kNaN, 0, 1}, {1, 1, 1});
    box("nowhere", {0, kNaN, 5}, {1, 1, 1});
    // The box is made with good numbers and spoiled afterwards, so the setter's path is covered as
    // well as creation; the next line does the same through the rotation.
    box("off centre", {9, 0, 0}, {1, 1, 1})->setCenter({0, kNaN, 0});
    box("bad turn", {12, 0, 0}, {1, 1, 1})->transform().setLocalRotation(Quat{kNaN, 0, 0, 1});
    EXPECT_EQ(floorSeen(), kFloorSeen);
    g.runFrames(3);
    EXPECT_EQ(floorSeen(), kFloorSeen);

    // Mended, each is back where it was put.
    lost->transform().setPosition({-10, 1, 1});
    wide->setSize({1, 1, 1});
    auto hitAt = [](float x) {
        auto h = Physics::raycast({x, 10, 1}, Vec3::down());
        return h ? h->object->name : std::string("-");
    };
    EXPECT_EQ(hitAt(-10), "lost");
    // This box spans z from -0.5 to 0.5, which hitAt's rays at z = 1 would pass by, so it gets a
    // ray of its own at z = 0.
    EXPECT_EQ(Physics::raycast({0, 10, 0}, Vec3::down())->object->name, "nan wide");
}

TEST_F(PhysicsBadInput, ABodyPushedWithNaNStopsWhereItWas) {
    Rigidbody* pushed = body("pushed", {5, 0.5f, 0}, 0.5f);
    Rigidbody* spun = body("spun", {-5, 0.5f, 0}, 0.5f);
    Rigidbody* flung = body("flung", {0, 0.5f, 5}, 0.5f);
    Rigidbody* dropped = body("dropped", {kNaN, 3, 0}, 0.5f);
    g.runFrames(5);
    // Bad numbers come in by three routes: a velocity set directly, a torque, and an impulse. Each
    // body must end the frames finite and still resting on the floor.
    pushed->setVelocity({kNaN, 0, 0});
    spun->addTorque({0, kNaN, 0});
    flung->addForce({kInf, 0, 0}, ForceMode::Impulse);
    g.runFrames(5);
    for (Rigidbody* rb : {pushed, spun, flung}) {
        SCOPED_TRACE(rb->object().name);
        EXPECT_TRUE(isFinite(rb->transform().position()));
        // A ball of radius 0.5 resting on a floor at y = 0 has its centre at 0.5.
        EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
    }
    EXPECT_NEAR(pushed->transform().position().x, 5.0f, 0.05f);
    EXPECT_EQ(floorSeen(), kFloorSeen);

    // Stopped is not lost: pushed again, it moves; put somewhere real, a body made at NaN falls.
    pushed->addForce({0, 5, 0}, ForceMode::VelocityChange);
    // The body was created at NaN; a finite position is enough to bring it back into the
    // simulation, and dropping from 3 to below 2.5 proves that it falls.
    dropped->transform().setPosition({-10, 3, 5});
    g.runFrames(30);
    EXPECT_GT(pushed->transform().position().y, 1.0f);
    EXPECT_LT(dropped->transform().position().y, 2.5f);
}

TEST_F(PhysicsBadInput, AWalkerAskedForANaNOrEndlessMoveStays) {
    CharacterMover* m = walker({0, 0.02f, 0});
    m->move({0, -0.1f, 0});
    ASSERT_TRUE(m->isGrounded());
    const Vec3 before = m->transform().position();
    // The last move has one good component, z = 1, and is refused whole: no part of a bad move is
    // carried out.
    for (Vec3 delta : {Vec3{kNaN, 0, 0}, Vec3{0, 0, kInf}, Vec3{kInf, -kInf, 0}, Vec3{0, kNaN, 1}}) {
        EXPECT_EQ(m->move(delta), kCollidedNone);
        // Compared exactly and not within a tolerance, because a refused move must leave the
        // position untouched.
        EXPECT_EQ(m->transform().position(), before);
    }
    EXPECT_TRUE(m->isGrounded());
    // A huge but finite move is still stopped by a wall.
    box("wall", {0, 1, 3}, {10, 2, 0.5f});
    m->move({0, 0, 1e7f});
    // The wall's near face is at z = 2.75, so passing it in one long step would put the walker far
    // beyond 3.
    EXPECT_LT(m->transform().position().z, 3.0f);
    EXPECT_TRUE(isFinite(m->transform().position()));
}

// Each would find the floor 5 units below with its one bad number mended.
struct BadQuery {
    const char* label;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
};

// GoogleTest finds this overload by argument type and prints the label in place of the struct's
// raw bytes.
void PrintTo(const BadQuery& q, std::ostream* os) { *os << q.label; }

class PhysicsBadQueries : public PhysicsBadInput, public ::testing::WithParamInterface<BadQuery> {};

// Asked with NaN or endless numbers, every query answers "nothing", at once.
TEST_P(PhysicsBadQueries, FindNothing) {
    const BadQuery& q = GetParam();
    EXPECT_FALSE(Physics::raycast(q.origin, q.direction, q.maxDistance, LayerMask::everything()));
    EXPECT_TRUE(Physics::raycastAll(q.origin, q.direction, q.maxDistance, LayerMask::everything()).empty());
    EXPECT_FALSE(Physics::sphereCast(q.origin, 0.5f, q.direction, q.maxDistance, LayerMask::everything()));
    // An overlap takes no direction or distance, so only rows with a bad origin apply. From y = 5
    // a radius of 6 would reach the floor, so an empty answer is due to the origin alone.
    if (!isFinite(q.origin)) {
        EXPECT_TRUE(Physics::overlapSphere(q.origin, 6.0f, LayerMask::everything()).empty());
    }
    EXPECT_EQ(floorSeen(), kFloorSeen);
}

TEST_F(PhysicsBadInput, ANaNRadiusFindsNothing) {
    EXPECT_FALSE(Physics::sphereCast({0, 5, 0}, kNaN, Vec3::down()));
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, kNaN, LayerMask::everything()).empty());
    EXPECT_FALSE(Physics::checkSphere({0, 0, 0}, kNaN));
}

// An infinite maxDistance is a valid way to ask for an unlimited cast, so where it appears the bad
// number is in the origin or direction. Labels become part of the test names and must stay unique,
// using only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PhysicsNaN, PhysicsBadQueries,
                         ::testing::Values(BadQuery{"nan_origin", {kNaN, 5, 0}, Vec3::down(), kInf},
                                           BadQuery{"endless_origin", {0, kInf, 0}, Vec3::down(), kInf},
                                           BadQuery{"nan_direction", {0, 5, 0}, {0, kNaN, 0}, kInf},
                                           BadQuery{"endless_direction", {0, 5, 0}, {0, -kInf, 0}, kInf},
                                           BadQuery{"zero_direction", {0, 5, 0}, {0, 0, 0}, kInf},
                                           BadQuery{"nan_distance", {0, 5, 0}, Vec3::down(), kNaN},
                                           BadQuery{"negative_distance", {0, 5, 0}, Vec3::down(), -1.0f}),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
