// The maps as the scenes lay them out from content/maps.json: the pieces
// stand where and as large as the layout says, a ramp rises as laid, every
// spawn point, pickup and the player's start stands clear of every piece on
// the navigation mesh and can be walked to, and each map shows its sky.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/navigation/navmesh.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycasthit.h"
#include "engine/visual/environment.h"
#include "engine/visual/shape.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/crossscenestate.h"
#include "game/core/savedkeys.h"
#include "game/player/playercontroller.h"
#include "scenes/buildlist.h"
#include "scenes/contenttable.h"
#include "scenes/maplayout.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// What the scenes are asked for: a campaign level (its map follows the
// level's oddness) or a team-match scene with the map the menu chose.
struct MapCase {
    const char* label;
    const char* scene;
    int choice;        // campaign: the saved level; match: the menu's map
    const char* root;  // the shown map's object
    float centreX;     // where the map's middle lies
};

const MapCase kMaps[] = {
    {"Campaign1", "FpsGamePlay", 0, "Map1", 0},
    {"Campaign2", "FpsGamePlay", 1, "Map2", 0},
    {"Yard1", "Gameplay 1", 0, "Map1", 0},
    {"Yard2", "Gameplay 1", 1, "Map2", 200},
    {"Yard3", "Gameplay 1", 2, "Map3", 400},
    {"GrenadeYard1", "GrenadeMatch", 0, "Map1", 0},
    {"GrenadeYard2", "GrenadeMatch", 1, "Map2", 200},
    {"GrenadeYard3", "GrenadeMatch", 2, "Map3", 400},
};

// The walker the mesh is baked for: half a unit round, two high.
constexpr float kWalkerRadius = 0.5f;
constexpr float kWalkerHeight = 2.0f;

void PrintTo(const MapCase& m, std::ostream* os) { *os << m.label; }

class MapLayout : public ::testing::TestWithParam<MapCase> {
protected:
    void SetUp() override { load(GetParam()); }
    void TearDown() override { CrossSceneState::current().teamMatchMap = 0; }

    void load(const MapCase& m) {
        registerScenes(g.engine().director());
        CrossSceneState::current().playerDied = false;
        CrossSceneState::current().levelComplete = false;
        if (std::string(m.scene) == "FpsGamePlay") {
            SavedKeys::CurrentLevel.write(m.choice);
        } else {
            CrossSceneState::current().teamMatchMap = m.choice;
        }
        g.engine().loadSceneNow(m.scene);
        g.runFrames(2);
    }

    SceneObject* named(const std::string& name) {
        for (const auto& o : g.scene().objects())
            if (!o->isDestroyed() && o->name == name) return o.get();
        return nullptr;
    }

    // The solid pieces of the shown map, its ground left out.
    std::vector<const BoxCollider*> pieces(const MapCase& m) {
        std::vector<const BoxCollider*> out;
        SceneObject* root = named(m.root);
        if (!root) return out;
        for (BoxCollider* b : root->getComponentsInChildren<BoxCollider>())
            if (!b->isTrigger() && b->object().name != "Floor") out.push_back(b);
        return out;
    }

    // Pickups hang a little over the ground they are taken from; every map's ground is at 0.
    static Vec3 onGround(Vec3 p) { return {p.x, 0, p.z}; }

    // Spawn points of the shown map, the pickups inside it and the player's start.
    std::vector<std::pair<std::string, Vec3>> standingPoints(const MapCase& m) {
        std::vector<std::pair<std::string, Vec3>> out;
        const Transform* root = &named(m.root)->transform();
        for (const auto& o : g.scene().objects())
            if (o->name.find("Spawn") != std::string::npos && o->transform().isChildOf(root))
                out.emplace_back(o->name, o->transform().position());
        auto inMap = [&](Vec3 p) { return std::fabs(p.x - m.centreX) < 31 && std::fabs(p.z) < 31; };
        // Pickups are trigger volumes on the ground, apart from the player's own.
        for (Collider* c : g.scene().findObjectsOfType<Collider>(true))
            if (c->isTrigger() && !c->getComponentInParent<PlayerController>() && inMap(c->transform().position()))
                out.emplace_back(c->object().name, onGround(c->transform().position()));
        if (std::string(m.scene) == "FpsGamePlay")
            out.emplace_back("player start", g.scene().findObjectOfType<PlayerController>()->transform().position());
        return out;
    }

    TestGame g;
};

bool overlaps(const Bounds& b, Vec3 feet) {
    return feet.x > b.min.x - kWalkerRadius && feet.x < b.max.x + kWalkerRadius && feet.z > b.min.z - kWalkerRadius &&
           feet.z < b.max.z + kWalkerRadius && feet.y < b.max.y && feet.y + kWalkerHeight > b.min.y;
}

}  // namespace

TEST_P(MapLayout, SpawnPointsPickupsAndTheStartStandClearOnTheMeshAndCanBeWalkedTo) {
    const MapCase& m = GetParam();
    const std::vector<const BoxCollider*> solid = pieces(m);
    ASSERT_GE(solid.size(), 10u) << "the map's pieces";
    const auto points = standingPoints(m);
    ASSERT_GE(points.size(), 12u);
    const Vec3 from = points.front().second;
    for (const auto& [name, at] : points) {
        for (const BoxCollider* b : solid)
            EXPECT_FALSE(overlaps(b->bounds(), at)) << name << " stands in " << b->object().name;
        const std::optional<Vec3> onMesh = NavMesh::samplePosition(at, 1.0f);
        ASSERT_TRUE(onMesh.has_value()) << name;
        EXPECT_LT(std::hypot(onMesh->x - at.x, onMesh->z - at.z), 0.3f) << name;
        EXPECT_LT(std::fabs(onMesh->y - at.y), 0.5f) << name;
        EXPECT_EQ(NavMesh::calculatePath(from, at).status, NavPathStatus::Complete) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MapLayout, ::testing::ValuesIn(kMaps),
                         [](const ::testing::TestParamInfo<MapCase>& p) { return std::string(p.param.label); });

namespace {

// Pieces as the layouts give them: edges along x, up and z, and the middle of the footprint.
struct PieceCase {
    const char* map;
    const char* piece;
    Vec3 size;
    float x, z;
};

const PieceCase kPieces[] = {
    {"Campaign1", "BrickHouseWest", {10, 4.5f, 12}, -22, -4},
    {"Campaign1", "SandbagsWest", {4, 1, 1}, -8, -12},
    {"Campaign1", "CrateWestTop", {1.5f, 1.2f, 1.5f}, -13, 5},
    {"Campaign2", "WarehouseRoof", {10, 0.3f, 5}, 0, -1},
    {"Campaign2", "ContainerWestStacked", {2.5f, 2.6f, 6}, -20, -8},
    {"Yard1", "BarnRoof", {8, 0.3f, 6}, 21, -12},
    {"Yard2", "WatchWall", {4, 3.2f, 1}, 222, 4.5f},
    {"Yard3", "ContainerMiddle", {3, 3, 3}, 400, 0},
    // Turned a quarter and drawn in to 0.8: x, z goes to -z * 0.8, x * 0.8.
    {"GrenadeYard1", "BarnRoof", {6, 0.3f, 8}, 9.6f, 16.8f},
    {"GrenadeYard3", "BarrierSouth", {0.8f, 1, 4}, 409.6f, -3.2f},
};

}  // namespace

TEST(MapPieces, StandWhereAndAsLargeAsTheLayoutGives) {
    for (const PieceCase& c : kPieces) {
        SCOPED_TRACE(std::string(c.map) + " " + c.piece);
        const MapCase* m = nullptr;
        for (const MapCase& k : kMaps)
            if (std::string(k.label) == c.map) m = &k;
        ASSERT_TRUE(m);
        TestGame g;
        registerScenes(g.engine().director());
        if (std::string(m->scene) == "FpsGamePlay") SavedKeys::CurrentLevel.write(m->choice);
        CrossSceneState::current().teamMatchMap = std::string(m->scene) == "FpsGamePlay" ? 0 : m->choice;
        g.engine().loadSceneNow(m->scene);
        g.runFrames(2);
        const BoxCollider* found = nullptr;
        for (BoxCollider* b : g.scene().findObjectsOfType<BoxCollider>())
            if (b->object().name == c.piece) found = b;
        ASSERT_TRUE(found) << "shown and solid";
        const Bounds b = found->bounds();
        EXPECT_NEAR(b.size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(b.size().y, c.size.y, 1e-3f);
        EXPECT_NEAR(b.size().z, c.size.z, 1e-3f);
        EXPECT_NEAR(b.centre().x, c.x, 1e-3f);
        EXPECT_NEAR(b.centre().z, c.z, 1e-3f);
        EXPECT_FALSE(found->object().getComponent<Shape>()->material.empty()) << "drawn in its material";
    }
}

// Cover the soldiers hide behind (chest high to wall high, small enough to
// step round) and low cover a crouching player hides behind, on every map.
TEST_P(MapLayout, HoldsCoverForTheSoldiersAndLowCoverForThePlayer) {
    int soldierCover = 0, lowCover = 0;
    for (const BoxCollider* b : pieces(GetParam())) {
        const Vec3 s = b->bounds().size();
        if (s.y >= 1.2f && s.y <= 4.0f && s.x <= 10 && s.z <= 10) ++soldierCover;
        if (s.y <= 1.2f && b->bounds().min.y < 0.1f) ++lowCover;
    }
    EXPECT_GE(soldierCover, 5);
    EXPECT_GE(lowCover, 2);
}

// Along a ramp's rise the ground climbs from its foot to its height: the
// campaign's platform ramp rises 1.6 over 5 units towards +z from z = 11.
TEST(MapPieces, ARampClimbsToThePlatformAndAHouseIsWalkedInto) {
    TestGame g;
    registerScenes(g.engine().director());
    SavedKeys::CurrentLevel.write(0);
    g.engine().loadSceneNow("FpsGamePlay");
    g.runFrames(2);
    struct Step {
        float z, height;
    };
    for (const Step s : {Step{11.5f, 0.16f}, Step{13.5f, 0.8f}, Step{15.5f, 1.44f}, Step{18.0f, 1.6f}}) {
        const std::optional<RaycastHit> hit = Physics::raycast({-20, 10, s.z}, Vec3::down(), 20);
        ASSERT_TRUE(hit.has_value()) << s.z;
        EXPECT_NEAR(hit->point.y, s.height, 0.05f) << "at z " << s.z;
    }
    const std::optional<Vec3> top = NavMesh::samplePosition({-20, 1.6f, 18}, 0.5f);
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(NavMesh::calculatePath({-2, 0, -20}, *top).status, NavPathStatus::Complete) << "walked up";
    // Map 1's east house is walked into through its doorways, under its roof.
    const std::optional<Vec3> inside = NavMesh::samplePosition({22, 0, 8}, 0.5f);
    ASSERT_TRUE(inside.has_value());
    EXPECT_NEAR(inside->y, 0, 0.3f);
    EXPECT_EQ(NavMesh::calculatePath({-2, 0, -20}, *inside).status, NavPathStatus::Complete) << "walked in";
    const std::optional<RaycastHit> roof = Physics::raycast({22, 10, 8}, Vec3::down(), 20);
    ASSERT_TRUE(roof.has_value());
    EXPECT_NEAR(roof->point.y, 3.5f, 0.05f) << "under a roof";
}

// The load bakes the shown map alone: the other campaign map's pieces, hidden,
// leave nothing on the mesh (map 2's warehouse roof on map 1, map 1's west
// house on map 2).
TEST(MapPieces, TheMeshHoldsTheShownCampaignMapAlone) {
    struct Case {
        int level;
        Vec3 hiddenTop;
    };
    for (const Case& c : {Case{0, {0, 3.8f, -1}}, Case{1, {-22, 4.5f, -4}}}) {
        SCOPED_TRACE(c.level);
        TestGame g;
        registerScenes(g.engine().director());
        SavedKeys::CurrentLevel.write(c.level);
        g.engine().loadSceneNow("FpsGamePlay");
        const std::optional<Vec3> top = NavMesh::samplePosition(c.hiddenTop, 0.5f);
        EXPECT_FALSE(top.has_value()) << top.value_or(Vec3{}).y;
        const std::optional<Vec3> ground = NavMesh::samplePosition({c.hiddenTop.x, 0, c.hiddenTop.z}, 0.5f);
        ASSERT_TRUE(ground.has_value()) << "the hidden piece's ground is open";
        EXPECT_NEAR(ground->y, 0, 0.2f);
    }
}

// Yards: day, night, day; the campaign's maps take content/campaign.json's skies.
TEST(MapSkies, EachMapShowsItsSky) {
    struct SkyCase {
        const char* scene;
        int choice;
        const char* sky;
    };
    for (const SkyCase& c : {SkyCase{"Gameplay 1", 0, "day sky"}, SkyCase{"Gameplay 1", 1, "night sky"},
                             SkyCase{"Gameplay 1", 2, "day sky"}, SkyCase{"GrenadeMatch", 1, "night sky"},
                             SkyCase{"FpsGamePlay", 0, "day sky"}, SkyCase{"FpsGamePlay", 1, "dusk sky"}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.choice));
        TestGame g;
        registerScenes(g.engine().director());
        SavedKeys::CurrentLevel.write(c.choice);
        CrossSceneState::current().teamMatchMap = c.choice;
        g.engine().loadSceneNow(c.scene);
        g.runFrames(2);
        const Environment* env = g.scene().findObjectOfType<Environment>();
        ASSERT_TRUE(env);
        EXPECT_EQ(env->sky, c.sky);
        EXPECT_EQ(g.scene().skybox, c.sky);
    }
}

// A layout row that cannot stand is reported and left out; the rest are built.
TEST(MapPieces, ARowThatCannotStandIsReportedAndLeftOut) {
    TestGame g;
    ContentTables& tables = g.engine().system<ContentTables>();
    tables.provide("maps", R"({"yard1": [
        {"name": "Good", "material": "Wood", "x": 1, "z": 2, "w": 2, "d": 3, "h": 1},
        {"material": "Wood", "x": 1, "z": 2, "w": 2, "d": 3, "h": 1},
        {"name": "Flat", "x": 1, "z": 2, "w": 2, "d": 3, "h": 0},
        {"name": "Sideways", "x": 1, "z": 2, "w": 2, "d": 3, "h": 1, "rise": "up"},
        {"name": "Ramp", "x": 1, "z": 2, "w": 2, "d": 3, "h": 1, "rise": "-x"}
    ]})");
    const maplayout::Layout layout = maplayout::read("yard1");
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0].name, "Good");
    EXPECT_FALSE(layout[0].ramp);
    EXPECT_EQ(layout[1].name, "Ramp");
    EXPECT_TRUE(layout[1].ramp);
    EXPECT_EQ(layout[1].rise, maplayout::Rise::MinusX);
    EXPECT_EQ(g.log().errorCount(), 3);
    EXPECT_TRUE(g.log().contains("maps.json: yard1[1]: a piece needs a name; it is left out"));
    EXPECT_TRUE(g.log().contains("piece \"Flat\" needs w, d and h above 0"));
    EXPECT_TRUE(g.log().contains("ramp \"Sideways\" rises \"up\""));
    EXPECT_TRUE(maplayout::read("yard9").empty());
    EXPECT_TRUE(g.log().contains("holds no map \"yard9\""));
}
