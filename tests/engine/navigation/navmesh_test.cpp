#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/navigation/navmesh.h"
#include "engine/physics/physicstestscene.h"
#include "support/testgame.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestGame;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A 20 x 20 floor whose top is y = 0, centred on the origin.
void floorAt(Vec3 centre) { box("floor", centre + Vec3{0, -0.5f, 0}, {20, 1, 20}); }

float pathLength(const NavPath& p) {
    float total = 0;
    for (std::size_t i = 1; i < p.corners.size(); ++i) total += distance(p.corners[i - 1], p.corners[i]);
    return total;
}

TEST(NavMeshQueries, NearestWalkablePointWithinADistance) {
    TestGame g;
    floorAt({});
    ASSERT_TRUE(NavMesh::bake());
    auto snapped = NavMesh::samplePosition({2, 3, -1}, 50);
    ASSERT_TRUE(snapped);
    EXPECT_NEAR(snapped->x, 2.0f, 0.3f);
    EXPECT_NEAR(snapped->y, 0.0f, 0.05f);
    EXPECT_NEAR(snapped->z, -1.0f, 0.3f);
    // Beyond the floor's edge the nearest point is on the edge, inside the walker's radius.
    auto edge = NavMesh::samplePosition({15, 0, 0}, 50);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->x, 10.0f - 0.5f, 0.35f);
    EXPECT_FALSE(NavMesh::samplePosition({200, 0, 200}, 50));
    EXPECT_FALSE(NavMesh::samplePosition({0, 60, 0}, 50));
    EXPECT_TRUE(NavMesh::samplePosition({0, 40, 0}, 50));
}

TEST(NavMeshQueries, PathGoesAroundAnObstacle) {
    TestGame g;
    floorAt({});
    box("wall", {0, 1, 0}, {12, 2, 1});  // across the middle, x from -6 to 6
    ASSERT_TRUE(NavMesh::bake());
    NavPath p = NavMesh::calculatePath({0, 0, -5}, {0, 0, 5});
    ASSERT_EQ(p.status, NavPathStatus::Complete);
    ASSERT_GE(p.corners.size(), 3u);
    EXPECT_NEAR(p.corners.front().z, -5.0f, 0.3f);
    EXPECT_NEAR(p.corners.back().z, 5.0f, 0.3f);
    // Around an end of the wall, not through it.
    EXPECT_GT(pathLength(p), 2 * std::sqrt(6.0f * 6.0f + 5.0f * 5.0f) - 0.5f);
    for (std::size_t i = 1; i < p.corners.size(); ++i)
        for (float t = 0; t <= 1.0f; t += 0.05f) {
            Vec3 q = lerp(p.corners[i - 1], p.corners[i], t);
            EXPECT_FALSE(std::fabs(q.x) < 6.0f && std::fabs(q.z) < 0.5f) << "through the wall at " << q;
        }
}

TEST(NavMeshQueries, UnreachableEndGivesAPartialPath) {
    TestGame g;
    floorAt({});
    floorAt({40, 0, 0});  // an island with a gap of 20
    ASSERT_TRUE(NavMesh::bake());
    NavPath p = NavMesh::calculatePath({0, 0, 0}, {40, 0, 0});
    EXPECT_EQ(p.status, NavPathStatus::Partial);
    ASSERT_FALSE(p.corners.empty());
    EXPECT_LT(p.corners.back().x, 10.0f);
    EXPECT_EQ(NavMesh::calculatePath({0, 0, 0}, {0, 0, 300}).status, NavPathStatus::Invalid);
}

TEST(NavMeshQueries, NaNPointsFindNothing) {
    TestGame g;
    floorAt({});
    ASSERT_TRUE(NavMesh::bake());
    EXPECT_FALSE(NavMesh::samplePosition({kNaN, 0, 0}, 50));
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, kNaN));
    EXPECT_FALSE(NavMesh::samplePosition({0, -kInf, 0}, kInf));
    EXPECT_EQ(NavMesh::calculatePath({kNaN, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
    EXPECT_EQ(NavMesh::calculatePath({1, 0, 1}, {0, kInf, 0}).status, NavPathStatus::Invalid);
}

// Scenery with no extent made Recast write outside its grid; a NaN corner
// made it ask for a grid bigger than memory.
TEST(NavMeshBake, DegenerateOrNaNSceneryNeitherCrashesNorSpoilsTheFloor) {
    TestGame g;
    box("flat", {0, 0, 0}, {0, 0, 0});
    sphere("dot", {1, 0, 0}, 0);
    EXPECT_FALSE(NavMesh::bake());
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 50));
    wallQuad("sheet", {0, 1, 0}, 1.0f);  // upright and infinitely thin
    EXPECT_FALSE(NavMesh::bake());

    floorAt({});
    box("nan size", {3, 0.5f, 3}, {kNaN, 1, 1});
    box("nan place", {kNaN, 0.5f, 0}, {1, 1, 1});
    sphere("endless", {-3, 0, -3}, kInf);
    ASSERT_TRUE(NavMesh::bake());
    auto snapped = NavMesh::samplePosition({2, 3, -1}, 50);
    ASSERT_TRUE(snapped);
    EXPECT_NEAR(snapped->y, 0.0f, 0.05f);
    EXPECT_EQ(NavMesh::calculatePath({-5, 0, -5}, {5, 0, 5}).status, NavPathStatus::Complete);
}

TEST(NavMeshBake, UsesOnlyStaticSolidColliders) {
    TestGame g;
    floorAt({});
    // Over empty ground: a trigger, a body and a walker make nothing walkable.
    box("zone", {40, 0, 0}, {10, 1, 10})->setTrigger(true);
    box("crate", {0, 0, 40}, {10, 1, 10})->object().addComponent<Rigidbody>()->setKinematic(true);
    walker({-40, 0, 0});
    // A walker's own body part (a wide plate under it) moves with it, so it is not ground either.
    SceneObject* part = createObject("part", &walker({40, 0, 40})->transform());
    part->addComponent<BoxCollider>()->setSize({10, 1, 10});
    ASSERT_TRUE(NavMesh::bake());
    EXPECT_TRUE(NavMesh::samplePosition({0, 0, 0}, 2));
    EXPECT_FALSE(NavMesh::samplePosition({40, 0.5f, 0}, 2));
    EXPECT_FALSE(NavMesh::samplePosition({0, 0.5f, 40}, 2));
    EXPECT_FALSE(NavMesh::samplePosition({-40, 0, 0}, 2));
    EXPECT_FALSE(NavMesh::samplePosition({40, 0.5f, 40}, 2));
}

TEST(NavMeshBake, AgentRadiusDecidesWhetherAGapIsPassable) {
    TestGame g;
    floorAt({});
    // A wall across the floor with a gap of 1.2 at x = 0.
    box("left", {-5.6f, 1, 0}, {8.8f, 2, 1});
    box("right", {5.6f, 1, 0}, {8.8f, 2, 1});
    NavSettings s = NavMesh::settings();
    s.agentRadius = 0.3f;
    NavMesh::setSettings(s);
    ASSERT_TRUE(NavMesh::bake());
    EXPECT_EQ(NavMesh::calculatePath({0, 0, -5}, {0, 0, 5}).status, NavPathStatus::Complete);
    s.agentRadius = 0.8f;
    NavMesh::setSettings(s);
    ASSERT_TRUE(NavMesh::bake());
    EXPECT_EQ(NavMesh::calculatePath({0, 0, -5}, {0, 0, 5}).status, NavPathStatus::Partial);
}

// A block taller than the walker is solid: no floor inside it, whether it is
// a house, a container or a stack; its top stays walkable, and so does a ramp.
TEST(NavMeshBake, ASolidBlockHasNoFloorInsideItAndKeepsItsTop) {
    TestGame g;
    floorAt({});
    box("house", {4, 2.25f, 4}, {6, 4.5f, 6});
    BoxCollider* ramp = box("ramp", {-5, 0.6f, -4}, {3, 0.3f, 5});
    ramp->transform().setRotation(Quat::euler(-14, 0, 0));
    ASSERT_TRUE(NavMesh::bake());
    // Inside the house, at its foot: the nearest walkable point is out on the floor or up on the roof.
    const std::optional<Vec3> inside = NavMesh::samplePosition({4, 0, 4}, 2.0f);
    if (inside) {
        EXPECT_FALSE(std::fabs(inside->x - 4) < 2.4f && std::fabs(inside->z - 4) < 2.4f && inside->y < 1)
            << inside->x << ", " << inside->y << ", " << inside->z;
    }
    const std::optional<Vec3> roof = NavMesh::samplePosition({4, 4.5f, 4}, 0.5f);
    ASSERT_TRUE(roof);
    EXPECT_NEAR(roof->y, 4.5f, 0.15f);
    const std::optional<Vec3> onRamp = NavMesh::samplePosition({-5, 0.6f, -4}, 0.5f);
    ASSERT_TRUE(onRamp);
    EXPECT_NEAR(onRamp->y, 0.75f, 0.3f);
    // Beside the house the floor is walkable up to the walker's radius from its wall.
    EXPECT_EQ(NavMesh::calculatePath({-8, 0, 8}, {0.2f, 0, 4}).status, NavPathStatus::Complete);
}

TEST(NavMeshBake, EachLoadedSceneGetsItsOwnMesh) {
    TestGame g;
    NavMesh::settings();  // the navigation system exists before the loads
    g.loadScene(1, "first", [](Scene&) { floorAt({}); });
    EXPECT_TRUE(NavMesh::samplePosition({0, 0, 0}, 2));
    g.loadScene(2, "second", [](Scene&) { floorAt({100, 0, 0}); });
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 2));
    EXPECT_TRUE(NavMesh::samplePosition({100, 0, 0}, 2));
    // An empty scene has no mesh: queries find nothing, and say so calmly.
    g.loadScene(3, "empty", [](Scene&) {});
    EXPECT_FALSE(NavMesh::hasMesh());
    EXPECT_FALSE(NavMesh::samplePosition({100, 0, 0}, 50));
    EXPECT_EQ(NavMesh::calculatePath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
}

}  // namespace
