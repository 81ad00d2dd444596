/*
 * Checks ray casts, sphere casts and overlap queries by building a small scene in a fresh TestGame
 * and comparing the answers with distances worked out by hand. The ShapeRow fixture lays out one
 * shape per lane; the cast table and the tests built on the fixture aim down those lanes and add
 * objects where they need more. The overlap table builds its own scene around the origin instead.
 * The last two tests change the scene between queries, so the order of their statements is part of
 * what they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/physicstestscene.h"
#include "engine/physics/physicsworld.h"
#include "support/testgame.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestGame;

namespace {

// The fixture leaves the next layer up, 9, empty, and the rows that expect a miss through kOther
// rely on that.
constexpr int kShapeLayer = 8;

// One shape of each kind, 10 units ahead of its own lane along +Z, and a box
// on the ignore-queries layer in the last lane. A trigger across every lane
// halfway along, on the shapes' layer, is passed through by every cast.
struct ShapeRow : ::testing::Test {
    // Constructed with the fixture, so the game exists before SetUp creates objects in it and
    // outlives the test body.
    TestGame g;
    void SetUp() override {
        box("box", {0, 0, 10}, {2, 2, 2}, kShapeLayer);
        sphere("sphere", {10, 0, 10}, 1.0f, kShapeLayer);
        capsule("capsule", {20, 0, 10}, 0.5f, 2.0f, kShapeLayer);
        // The quad has no thickness, so a ray from z = 0 meets it at 10, where the 2-unit box is
        // met at 9. It faces -Z, towards the casts.
        wallQuad("mesh", {30, 0, 10}, 1.0f, kShapeLayer);
        box("unqueried", {40, 0, 10}, {2, 2, 2}, LayerMask::kIgnoreRaycastLayer);
        // Centred on x = 20 and 44 wide, it covers x from -2 to 42 and so all five lanes. Its
        // front is at z = 4.5, nearer than any shape, so a query that counted triggers would
        // report it first and fail the rows that expect a shape.
        box("trigger", {20, 0, 5}, {44, 4, 1}, kShapeLayer)->setTrigger(true);
    }
};

struct CastCase {
    const char* label;
    float lane;      // x of the shape's lane
    float sideways;  // how far beside the lane's centre line the cast starts
    float radius;    // 0: a ray
    LayerMask mask;
    float maxDistance;
    const char* expected;  // object name, or nullptr for a miss
    // How far the ray, or the centre of the cast sphere, travels before it touches. Rows that
    // expect a miss write 0 here and the test does not read it.
    float distance;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the row's label;
// without it the struct would be printed as raw bytes.
void PrintTo(const CastCase& c, std::ostream* os) { *os << c.label; }

// ShapeRow already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PhysicsCastTable : public ShapeRow, public ::testing::WithParamInterface<CastCase> {};

// Runs one row: the cast starts at z = 0, beside the lane's centre line by the row's sideways
// offset, and goes along +Z.
TEST_P(PhysicsCastTable, HitsOrMisses) {
    const CastCase& c = GetParam();
    Vec3 origin{c.lane + c.sideways, 0, 0};
    auto hit = c.radius > 0 ? Physics::sphereCast(origin, c.radius, Vec3::forward(), c.maxDistance, c.mask)
                            : Physics::raycast(origin, Vec3::forward(), c.maxDistance, c.mask);
    if (!c.expected) {
        // The streamed message is evaluated only when the expectation fails, which is when hit
        // holds a value, so reading the name there does not touch an empty optional.
        EXPECT_FALSE(hit.has_value()) << "hit " << hit->object->name;
        return;
    }
    // An ASSERT, because the lines below dereference hit.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 0.02f);
}

const float kInf = Physics::kInfinity;
// Holds layer 8 alone, so rows using it test the shapes without the box on the ignore-queries
// layer.
const LayerMask kOwn = LayerMask::layer(kShapeLayer);
const LayerMask kOther = LayerMask::layer(kShapeLayer + 1);

// A ray's distance is 10 minus the shape's half depth, and a sphere cast stops earlier by its
// radius: 10 - 1 - 0.5 = 8.5 for the box. Off centre against a round shape the two radii form the
// long side of a right triangle. For the capsule, 0.5 + 0.5 = 1 and 0.8 sideways leave 0.6, giving
// 9.4; for the sphere, 1.5 and 0.8 leave 1.269, giving 8.731. A sphere 1.6 beside the box reaches
// in to 1.1, just clear of its side at 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsCastTable,
    ::testing::Values(
        // Rays straight down each lane.
        CastCase{"ray_box", 0, 0, 0, kOwn, kInf, "box", 9.0f},
        CastCase{"ray_sphere", 10, 0, 0, kOwn, kInf, "sphere", 9.0f},
        CastCase{"ray_capsule", 20, 0, 0, kOwn, kInf, "capsule", 9.5f},
        CastCase{"ray_mesh", 30, 0, 0, kOwn, kInf, "mesh", 10.0f},
        CastCase{"ray_default_mask", 0, 0, 0, LayerMask::defaultLayers(), kInf, "box", 9.0f},
        CastCase{"ray_all_layers", 10, 0, 0, LayerMask::everything(), kInf, "sphere", 9.0f},
        CastCase{"ray_other_layer_box", 0, 0, 0, kOther, kInf, nullptr, 0},
        CastCase{"ray_other_layer_sphere", 10, 0, 0, kOther, kInf, nullptr, 0},
        CastCase{"ray_other_layer_capsule", 20, 0, 0, kOther, kInf, nullptr, 0},
        CastCase{"ray_other_layer_mesh", 30, 0, 0, kOther, kInf, nullptr, 0},
        CastCase{"ray_no_layers", 20, 0, 0, LayerMask::nothing(), kInf, nullptr, 0},
        CastCase{"ray_too_short", 0, 0, 0, kOwn, 8.9f, nullptr, 0},
        CastCase{"ray_just_long_enough", 0, 0, 0, kOwn, 9.1f, "box", 9.0f},
        // Beside the capsule a ray misses where a sphere cast still touches.
        CastCase{"ray_beside_capsule", 20, 0.8f, 0, kOwn, kInf, nullptr, 0},
        CastCase{"sphere_beside_capsule", 20, 0.8f, 0.5f, kOwn, kInf, "capsule", 9.4f},
        CastCase{"sphere_box_face", 0, 0.8f, 0.5f, kOwn, kInf, "box", 8.5f},
        CastCase{"sphere_sphere", 10, 0.8f, 0.5f, kOwn, kInf, "sphere", 8.731f},
        CastCase{"sphere_mesh", 30, 0, 0.5f, kOwn, kInf, "mesh", 9.5f},
        CastCase{"sphere_other_layer", 10, 0, 0.5f, kOther, kInf, nullptr, 0},
        CastCase{"sphere_other_layer_box", 0, 0, 0.5f, kOther, kInf, nullptr, 0},
        CastCase{"sphere_other_layer_capsule", 20, 0, 0.5f, kOther, kInf, nullptr, 0},
        CastCase{"sphere_other_layer_mesh", 30, 0, 0.5f, kOther, kInf, nullptr, 0},
        // Layer 2 is out of the default mask and in when asked for.
        CastCase{"ray_layer_two_default", 40, 0, 0, LayerMask::defaultLayers(), kInf, nullptr, 0},
        CastCase{"ray_layer_two_everything", 40, 0, 0, LayerMask::everything(), kInf, "unqueried", 9.0f},
        CastCase{"sphere_layer_two_default", 40, 0, 0.5f, LayerMask::defaultLayers(), kInf, nullptr, 0},
        CastCase{"sphere_layer_two_everything", 40, 0, 0.5f, LayerMask::everything(), kInf, "unqueried", 8.5f},
        CastCase{"sphere_too_short", 0, 0, 0.5f, kOwn, 8.0f, nullptr, 0},
        CastCase{"sphere_wide_of_box", 0, 1.6f, 0.5f, kOwn, kInf, nullptr, 0}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(ShapeRow, PhysicsRayHitReportsPointNormalAndOwners) {
    // Off the box's centre in both x and y, so a hit that reported the object's position instead
    // of the point touched would fail.
    auto hit = Physics::raycast({0.5f, 0.25f, 0}, Vec3::forward());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 0.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.25f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 9.0f, 1e-2f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit->collider, hit->object->getComponent<BoxCollider>());
    EXPECT_EQ(hit->transform, &hit->object->transform());
    // The fixture's box has no Rigidbody, so the hit carries null here.
    EXPECT_EQ(hit->rigidbody, nullptr);

    // The ball stands in front of the box in the same lane, so the second ray stops at its
    // surface, 5 - 0.5 = 4.5, and now has a body to report.
    Rigidbody* rb = body("ball", {0, 0, 5}, 0.5f);
    auto onBody = Physics::raycast({0, 0, 0}, Vec3::forward());
    ASSERT_TRUE(onBody);
    EXPECT_EQ(onBody->rigidbody, rb);
    EXPECT_NEAR(onBody->distance, 4.5f, 1e-2f);
}

TEST_F(ShapeRow, PhysicsRotatedAndScaledShapesAreHitWhereTheyAre) {
    // A 2-unit box turned 45 degrees about Y shows its edge at 10 - sqrt(2).
    BoxCollider* turned = box("turned", {50, 0, 10}, {2, 2, 2});
    // Unturned, the front face would be met at 9. The half diagonal of a square of half width 1 is
    // about 1.414, which brings the edge forward to about 8.586.
    turned->transform().setRotation(Quat::euler(0, 45, 0));
    auto hit = Physics::raycast({50, 0, 0}, Vec3::forward());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(2.0f), 0.02f);

    SphereCollider* grown = sphere("grown", {60, 0, 10}, 1.0f);
    // The scale multiplies the collider's radius: 1 * 3 = 3, so the surface is met at 10 - 3 = 7.
    grown->transform().setLocalScale({3, 3, 3});
    auto big = Physics::raycast({60, 0, 0}, Vec3::forward());
    ASSERT_TRUE(big);
    EXPECT_NEAR(big->distance, 7.0f, 0.02f);
}

TEST_F(ShapeRow, PhysicsCastsIgnoreWhatContainsTheirStart) {
    // From inside the box the ray goes on to the wall behind it.
    box("wall", {0, 0, 20}, {4, 4, 1}, kShapeLayer);
    // The box fills z from 9 to 11, so this start is at its centre. The wall's front is at 20 -
    // 0.5 = 19.5, which is 9.5 further on.
    auto ray = Physics::raycast({0, 0, 10}, Vec3::forward());
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->object->name, "wall");
    EXPECT_NEAR(ray->distance, 9.5f, 0.02f);
    auto cast = Physics::sphereCast({0, 0, 10}, 0.5f, Vec3::forward());
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->object->name, "wall");
    // A sphere that starts poking into the box, centre outside, passes through it too.
    auto grazing = Physics::sphereCast({0, 0, 8.7f}, 0.5f, Vec3::forward());
    ASSERT_TRUE(grazing);
    EXPECT_EQ(grazing->object->name, "wall");
    // The sphere starts with its front at 9.2, already 0.2 into the box. It stops when its centre
    // is one radius short of the wall at 19.5, after travelling 10.3.
    EXPECT_NEAR(grazing->distance, 19.5f - 0.5f - 8.7f, 0.02f);
    // The back of a mesh does not stop a ray.
    EXPECT_FALSE(Physics::raycast({30, 0, 20}, Vec3::back(), 15.0f));
}

TEST_F(ShapeRow, PhysicsLayerTwoIsLeftOutByDefault) {
    // Its front at 4.5 is nearer than the fixture's box at 9, so the default mask has to skip it
    // to reach "box". The trigger's front is also at 4.5 and must stay out of the answer even when
    // every layer is asked for.
    box("ignored", {0, 0, 5}, {1, 1, 1}, LayerMask::kIgnoreRaycastLayer);
    EXPECT_EQ(Physics::raycast({0, 0, 0}, Vec3::forward())->object->name, "box");
    EXPECT_EQ(Physics::raycast({0, 0, 0}, Vec3::forward(), Physics::kInfinity, LayerMask::everything())->object->name,
              "ignored");
}

TEST_F(ShapeRow, PhysicsUnlimitedRayReachesFarObjects) {
    // At x = 100 the lane is clear of all the fixture's objects, the trigger included, so this box
    // is the one thing the ray can meet.
    box("far", {100, 0, 2000}, {2, 2, 2});
    auto hit = Physics::raycast({100, 0, 0}, Vec3::forward());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "far");
    EXPECT_NEAR(hit->distance, 1999.0f, 0.05f);
    // With no limit and nothing in the way, the ray must come back empty.
    EXPECT_FALSE(Physics::raycast({100, 0, 0}, Vec3::back()));
}

TEST_F(ShapeRow, PhysicsRaycastAllListsEveryHitNearestFirst) {
    box("behind", {0, 0, 20}, {2, 2, 2}, kShapeLayer);
    auto hits = Physics::raycastAll({0, 0, 0}, Vec3::forward());
    // Two hits means one per box, although the ray both enters and leaves each, and none for the
    // trigger it crosses. An ASSERT, since the list is indexed below.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name, "box");
    EXPECT_EQ(hits[1].object->name, "behind");
}

// A ray cast from inside a body through its own parts: the nearest hit
// outside them is the first of every hit along the ray that is not theirs.
TEST_F(ShapeRow, PhysicsRaycastPastSkipsOnlyTheIgnoredTreeAndKeepsTheNearestOfTheRest) {
    SceneObject* shooter = place("shooter", {0, 0, 2}, kShapeLayer);
    box("own chest", {0, 0, 2.5f}, {1, 1, 1}, kShapeLayer)->transform().setParent(&shooter->transform());
    sphere("own hand", {0, 0, 3.5f}, 0.3f, kShapeLayer)->transform().setParent(&shooter->transform());
    // Its front at 6.5 is 4.5 from a start at z = 2. A reach of 3 ends at z = 5, short of it,
    // while a reach of 50 finds it before the fixture's box at 9.
    box("near", {0, 0, 7}, {1, 1, 1}, kShapeLayer);
    const struct {
        const char* label;
        Vec3 origin, direction;
        float maxDistance;
        const char* expected;  // nullptr: nothing outside the tree
    } cases[] = {
        {"through the own parts to the near box", {0, 0, 2}, Vec3::forward(), 50, "near"},
        {"the own parts alone within reach", {0, 0, 2}, Vec3::forward(), 3, nullptr},
        {"past the sphere's lane to the sphere", {10, 0, 2}, Vec3::forward(), 50, "sphere"},
        {"to the mesh wall", {30, 0, 2}, Vec3::forward(), 50, "mesh"},
        {"backwards, nothing", {0, 0, 2}, Vec3::back(), 50, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto past = Physics::raycastPast(c.origin, c.direction, c.maxDistance, LayerMask::defaultLayers(),
                                         shooter->transform());
        // The same answer worked out the long way. raycastAll lists hits nearest first, so the
        // first one outside the shooter's tree is the nearest, and the loop can stop there.
        std::optional<RaycastHit> first;
        for (const RaycastHit& h : Physics::raycastAll(c.origin, c.direction, c.maxDistance))
            if (!h.transform->isChildOf(&shooter->transform())) {
                first = h;
                break;
            }
        // Both routes are held to the expected outcome and not just to each other, so they cannot
        // pass by being wrong in the same way. This also makes it sound to read first once past is
        // known to hold a hit.
        ASSERT_EQ(past.has_value(), c.expected != nullptr);
        ASSERT_EQ(first.has_value(), c.expected != nullptr);
        if (!past) continue;
        EXPECT_EQ(past->object->name, c.expected);
        EXPECT_EQ(past->collider, first->collider);
        // Compared exactly, with no tolerance: the two queries must report the very same hit.
        EXPECT_EQ(past->distance, first->distance);
        EXPECT_EQ(past->normal, first->normal);
    }
}

struct OverlapCase {
    const char* label;
    Vec3 centre;
    float radius;
    LayerMask mask;
    // In alphabetical order, because the test sorts the names it finds before comparing.
    std::vector<std::string> expected;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.label; }

class PhysicsOverlapTable : public ::testing::TestWithParam<OverlapCase> {};

// Builds the whole scene afresh for each row, then asks overlapSphere for the colliders and
// checkSphere for a plain yes or no.
TEST_P(PhysicsOverlapTable, CountsEveryColliderTouched) {
    TestGame g;
    box("a", {0, 0, 0}, {1, 1, 1}, 0);
    sphere("b", {3, 0, 0}, 0.5f, 0);
    capsule("c", {0, 0, 3}, 0.5f, 2.0f, 5);
    box("hidden", {-3, 0, 0}, {1, 1, 1}, LayerMask::kIgnoreRaycastLayer);
    box("trigger", {0, 0, -3}, {1, 1, 1}, 0)->setTrigger(true);
    // The nearest point is the edge at x = -2.5, z = 3, and sqrt(6.25 + 9) is about 3.905, just
    // inside the rows of radius 4.
    wallQuad("mesh", {-3, 0, 3}, 0.5f, 6);  // 3.9 from the centre at its nearest
    const OverlapCase& c = GetParam();
    std::vector<std::string> names;
    for (Collider* col : Physics::overlapSphere(c.centre, c.radius, c.mask)) names.push_back(col->object().name);
    // Sorted so that the test does not depend on the order in which the query lists colliders.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.expected);
    // The yes-or-no query has to agree with the list, so it is true exactly when the row expects a
    // name.
    EXPECT_EQ(Physics::checkSphere(c.centre, c.radius, c.mask), !c.expected.empty());
}

// In just_touching the sphere runs from x = 0.5 to 2.5, exactly the side of "a" and the surface of
// "b", so bare contact counts. In mesh_alone the centre is 0.2 behind a quad facing -Z, which
// still counts: an overlap does not care about facing as a ray does.
INSTANTIATE_TEST_SUITE_P(
    Spheres, PhysicsOverlapTable,
    ::testing::Values(OverlapCase{"nothing_near", {10, 10, 10}, 1.0f, LayerMask::everything(), {}},
                      OverlapCase{"one_inside", {0, 0, 0}, 0.1f, LayerMask::everything(), {"a"}},
                      OverlapCase{"just_touching", {1.5f, 0, 0}, 1.0f, LayerMask::everything(), {"a", "b"}},
                      OverlapCase{"all_layers_skip_triggers",
                                  {0, 0, 0},
                                  4.0f,
                                  LayerMask::everything(),
                                  {"a", "b", "c", "hidden", "mesh"}},
                      OverlapCase{"default_mask", {0, 0, 0}, 4.0f, LayerMask::defaultLayers(), {"a", "b", "c", "mesh"}},
                      OverlapCase{"mesh_alone", {-3, 0, 3.2f}, 0.3f, LayerMask::layer(6), {"mesh"}},
                      OverlapCase{"mesh_masked_out", {-3, 0, 3.2f}, 0.3f, LayerMask::layer(5), {}},
                      OverlapCase{"one_layer", {0, 0, 0}, 4.0f, LayerMask::layer(5), {"c"}},
                      OverlapCase{"two_layers", {0, 0, 0}, 4.0f, LayerMask::of({0, 5}), {"a", "b", "c"}}),
    [](const auto& row) { return std::string(row.param.label); });

// Changes made by game code earlier in the same frame are seen by the next query.
TEST(PhysicsSameFrame, QueriesSeeAddedMovedDisabledAndDestroyedColliders) {
    TestGame g;
    // After this no frame runs until the end of the test, so each query in between must pick up
    // the changes by itself.
    g.runFrames(1);
    // Names the first thing within 20 units along +Z, or gives "-" when there is none.
    auto ahead = [] {
        auto hit = Physics::raycast({0, 0, 0}, Vec3::forward(), 20.0f);
        return hit ? hit->object->name : std::string("-");
    };
    BoxCollider* a = box("a", {0, 0, 10}, {1, 1, 1});
    EXPECT_EQ(ahead(), "a");
    a->transform().setPosition({5, 0, 10});
    EXPECT_EQ(ahead(), "-");
    a->transform().setPosition({0, 0, 10});
    a->setEnabled(false);
    EXPECT_EQ(ahead(), "-");
    a->setEnabled(true);
    EXPECT_EQ(ahead(), "a");
    a->object().setActive(false);
    EXPECT_EQ(ahead(), "-");
    a->object().setActive(true);
    // A plain assignment, with no call that could announce the change, yet the next query must
    // already filter by the new layer.
    a->object().layer = 9;
    EXPECT_EQ(Physics::raycast({0, 0, 0}, Vec3::forward(), 100.0f, LayerMask::layer(0)), std::nullopt);
    a->object().layer = 0;

    // Moving a parent moves the child's collider.
    SceneObject* parent = place("parent", {0, 0, 30}, 0);
    BoxCollider* child = box("child", {0, 0, 0}, {1, 1, 1});
    // With false the child keeps its local position of zero, so it jumps from the origin to the
    // parent's place at z = 30.
    child->transform().setParent(&parent->transform(), false);
    // Growing the box to a depth of 4 brings its front from 9.5 to 10 - 2 = 8.
    a->setSize({4, 4, 4});
    EXPECT_NEAR(Physics::raycast({0, 0, 0}, Vec3::forward())->distance, 8.0f, 0.02f);
    destroy(&a->object());
    EXPECT_EQ(ahead(), "-");
    // The child at z = 30 lies beyond the 20 units that ahead() looks, so it takes an unlimited
    // ray to find it.
    EXPECT_EQ(Physics::raycast({0, 0, 0}, Vec3::forward())->object->name, "child");
    parent->transform().setPosition({0, 0, 50});
    EXPECT_NEAR(Physics::raycast({0, 0, 0}, Vec3::forward())->distance, 49.5f, 0.02f);
    // The destroyed box must stay gone once a frame has run as well.
    g.runFrames(1);
    EXPECT_EQ(ahead(), "-");
}

// A collider put under a falling body after both were made (an item picked
// up) is where the body carries it, not where it was put down.
TEST(PhysicsSameFrame, ColliderPutUnderABodyMovesWithIt) {
    TestGame g(1, 50.0);
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* ball = body("ball", {0, 3, 0}, 0.5f);
    BoxCollider* item = box("item", {0, 4, 0}, {0.2f, 0.2f, 0.2f});
    // Lets the ball begin to fall with the item still on its own, so the item is attached to a
    // body that is already moving.
    g.runFrames(2);
    // With true the item keeps its place in the world, somewhat more than 1 above the ball's
    // centre because the ball has dropped a little by now. It has no Rigidbody of its own and
    // moves only with its parent.
    item->transform().setParent(&ball->transform(), true);
    g.runFrames(100);
    // The floor's top is at -0.5 + 0.5 = 0, so a ball of radius 0.5 comes to rest with its centre
    // at 0.5.
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    // Half the item's height of 0.2 above its centre. The height is read from the transform
    // because the drop before attaching makes the exact offset awkward to write down.
    float top = item->transform().position().y + 0.1f;
    auto hit = Physics::raycast({0, 10, 0}, Vec3::down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "item");
    EXPECT_NEAR(hit->point.y, top, 0.02f);
}

}  // namespace
