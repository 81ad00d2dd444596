/*
 * Builds small worlds from engine objects and checks what the renderer makes of them. Some tests
 * draw offscreen and compare the colours at pixels found by projecting world points through the
 * camera; the others run a WorldReader over the scene and count or measure the mesh instances it
 * lists, which needs no GL context. A drawing test opens the context first, then fills the scene,
 * then draws, because the projection takes its camera from the last world drawn. The fixture owns
 * the game, so each test starts with a scene of its own.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/camera/camera.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/charactermover.h"
#include "engine/visual/environment.h"
#include "engine/visual/shape.h"
#include "render/worldreader.h"
#include "rendersupport.h"
#include "support/testgame.h"

using namespace engine;
using render_support::Offscreen;
using render_support::Pixel;
using render_support::pixelAt;
using testing_support::TestGame;

namespace {

// A 16:9 picture, the aspect that the tests without a context hand to the reader as 16.0f / 9.0f.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The inherited gl stays null until open succeeds. buildField and soldier only touch the scene and
// work without it, while seen needs a picture to have been drawn.
class RenderWorld : public Offscreen {
protected:
    // A camera 1.6 m up, 8 m behind the origin, looking along +z over a floor.
    void buildField() {
        Scene& s = g.scene();
        SceneObject* cam = s.createObject("Main Camera");
        cam->tag = Camera::kMainCameraTag;
        cam->transform().setPosition({0, 1.6f, -8});
        cam->addComponent<Camera>();
        s.createObject("Environment")->addComponent<Environment>()->sky = "day sky";
        // The floor has a collider and no Shape, and the tests count on it being drawn all the
        // same. It is 1 m thick with its centre at y = -0.5, so its top is at y = 0, where the
        // soldiers stand.
        SceneObject* floor = s.createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({60, 1, 60});
    }
    // The height of 2 is measured up from `at`, which is the point on the floor under the soldier;
    // that is why the tests look for a torso at y = 1.18 and a head at y = 1.72. Team 1 is the
    // player's side, team 2 the other.
    SceneObject* soldier(Vec3 at, int team) {
        SceneObject* o = g.scene().createObject("Soldier");
        o->transform().setPosition(at);
        auto* shape = o->addComponent<Shape>();
        shape->kind = ShapeKind::Soldier;
        shape->size = {1, 2, 1};
        shape->team = team;
        return o;
    }
    // The projection uses the camera of the last drawing, so `f` must be the latest picture. A
    // point that leaves the picture fails the test with its coordinates, which tells a badly
    // chosen point from a wrong colour.
    Pixel seen(const engine::ScreenFrame& f, Vec3 world) {
        float x = 0, y = 0;
        EXPECT_TRUE(render::projectToPixel(gl->renderer().lastWorld().camera, world, f.width, f.height, x, y));
        EXPECT_TRUE(x >= 0 && y >= 0 && x < static_cast<float>(f.width) && y < static_cast<float>(f.height))
            << world << " lands off the picture at " << x << ", " << y;
        return pixelAt(f, static_cast<int>(x), static_cast<int>(y));
    }

    TestGame g;
};

TEST_F(RenderWorld, SkyFloorAndSoldiersOfBothSidesLandWhereTheCameraPutsThem) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    buildField();
    soldier({-1.5f, 0, 0}, 1);
    soldier({1.5f, 0, 0}, 2);
    auto f = picture(g.scene());

    // From the eye at y = 1.6, z = -8 this point is 208 m ahead and 58.4 m up, about 16 degrees
    // above the horizon and so clear of the soldiers and the floor.
    Pixel sky = seen(f, {0, 60, 200});
    EXPECT_GT(sky.b, sky.r + 40) << "sky " << sky;
    // Four metres ahead of the camera and four short of the soldiers, so nothing stands in front
    // of the floor here.
    Pixel floor = seen(f, {0, 0, -4});
    EXPECT_GT(floor.r, floor.b) << "floor " << floor;
    EXPECT_LT(floor.b, sky.b - 40) << "floor " << floor << " against sky " << sky;
    // Torsos: the player's side in blue, the other side in red.
    Pixel ours = seen(f, {-1.5f, 1.18f, 0});
    Pixel theirs = seen(f, {1.5f, 1.18f, 0});
    EXPECT_GT(ours.b, ours.r + 40) << "player's side " << ours;
    EXPECT_GT(theirs.r, theirs.b + 40) << "other side " << theirs;
    // The heads are skin-coloured, above the torsos.
    Pixel head = seen(f, {1.5f, 1.72f, -0.2f});
    EXPECT_GT(head.r, 120) << head;
}

// A game part is seen only through the visual component it sets: what its
// fields are called, or whether it publishes any, does not change the picture.
class Sentry : public Component {
    FPS_COMPONENT(Sentry)
public:
    static const FieldTable& publishedFields() {
        static const FieldTable table = publish<Sentry>({FPS_FIELD(Sentry, allegiance)});
        return table;
    }
    // The side is copied into the Shape once, here; a later change of allegiance would not reach
    // the picture.
    void awake() override {
        auto* look = object().addComponent<Shape>();
        look->kind = ShapeKind::Soldier;
        look->size = {1, 2, 1};
        look->team = allegiance;
    }
    int allegiance = 2;
};

TEST_F(RenderWorld, ASoldierDrawsInItsSidesColoursWhateverItsPartsFieldsAreCalled) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    buildField();
    soldier({-1.5f, 0, 0}, 1);
    SceneObject* sentry = g.scene().createObject("Sentry");
    sentry->transform().setPosition({1.5f, 0, 0});
    sentry->addComponent<Sentry>();
    // The sentry has no Shape until awake has run, so the game gets a frame before the picture is
    // taken.
    g.frame();
    auto f = picture(g.scene());
    Pixel blue = seen(f, {-1.5f, 1.18f, 0});
    Pixel red = seen(f, {1.5f, 1.18f, 0});
    EXPECT_GT(blue.b, blue.r + 40) << "the player's side " << blue;
    EXPECT_GT(red.r, red.b + 40) << "the other side " << red;
}

TEST_F(RenderWorld, SidesCarryDifferentMarkersOverTheirHeads) {
    buildField();
    soldier({-1.5f, 0, 0}, 1);
    soldier({1.5f, 0, 0}, 2);
    render::WorldReader reader;
    render::WorldList w = reader.read(g.scene(), 16.0f / 9.0f, 0);
    // The marker is the one unlit piece of each soldier: a ball for one side, a box for the other.
    int glowingSpheres = 0, glowingBoxes = 0;
    // The instances are grouped by mesh, and each comparison adds 1 for a glowing one and 0 for
    // the rest, so the lit spheres and boxes of the bodies and the floor do not count.
    for (const auto& i : w.world[static_cast<size_t>(render::Mesh::Sphere)]) glowingSpheres += i.glow > 0;
    for (const auto& i : w.world[static_cast<size_t>(render::Mesh::Box)]) glowingBoxes += i.glow > 0;
    EXPECT_EQ(glowingSpheres, 1);
    EXPECT_EQ(glowingBoxes, 1);
}

TEST_F(RenderWorld, ASoldierStandsUntilItIsLaidDownAsABody) {
    buildField();
    Shape* look = soldier({0, 0, 5}, 2)->getComponent<Shape>();
    // Each call reads the scene afresh with a new reader, so the second measurement carries
    // nothing over from the first.
    auto headHeight = [&] {
        render::WorldReader reader;
        render::WorldList w = reader.read(g.scene(), 16.0f / 9.0f, 0);
        // Row 1, column 3 of the model matrix is the height of a sphere's centre. Glowing spheres
        // are passed over because a marker floats above the head and would hide the fall of the
        // body.
        float highest = -1;
        for (const auto& i : w.world[static_cast<size_t>(render::Mesh::Sphere)])
            if (i.glow == 0) highest = std::max(highest, i.model.at(1, 3));
        return highest;
    };
    EXPECT_NEAR(headHeight(), 1.8f, 0.1f) << "the top of the helmet of a 2 m soldier";
    look->lying = true;
    EXPECT_LT(headHeight(), 0.5f) << "a body lies on the floor";
}

TEST_F(RenderWorld, DrawCallsStayTheSameFrom100To2000Boxes) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    buildField();
    auto boxes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            SceneObject* o = g.scene().createObject("Crate");
            // Rows of 50 along x, from -25 to 24, with the next row 1 m further along z: crate 149
            // stands at x = 24, z = 2. Materials alternate, so the first hundred already holds
            // both and the later crates bring in no new kind.
            o->transform().setPosition({static_cast<float>(i % 50) - 25, 0.5f, static_cast<float>(i / 50)});
            auto* s = o->addComponent<Shape>();
            s->size = {0.8f, 0.8f, 0.8f};
            s->material = i % 2 ? "wood" : "metal";
        }
    };
    boxes(100);
    gl->draw(g.scene(), 0);
    int callsAt100 = gl->renderer().stats().drawCalls;
    EXPECT_GE(gl->renderer().stats().instances, 100);
    // Adds to the first hundred, giving 2000 crates. Numbering starts again at 0, so the first
    // hundred places hold two crates each, which changes no count.
    boxes(1900);
    gl->draw(g.scene(), 0);
    EXPECT_GE(gl->renderer().stats().instances, 2000);
    EXPECT_EQ(gl->renderer().stats().drawCalls, callsAt100);
}

TEST_F(RenderWorld, FirstPersonItemsGetTheWeaponCamerasOwnPass) {
    buildField();
    Transform& eye = g.scene().find("Main Camera")->transform();
    SceneObject* weaponCam = g.scene().createObject("Weapon Camera", &eye);
    weaponCam->tag = Camera::kWeaponCameraTag;
    weaponCam->addComponent<Camera>()->fieldOfView = 40;
    // The gun hangs under the main camera, half a metre ahead of it, and its Shape keeps the
    // default kind, which is listed under the box mesh.
    SceneObject* gun = g.scene().createObject("Gun", &eye);
    gun->transform().setLocalPosition({0.2f, -0.2f, 0.5f});
    gun->addComponent<Shape>()->size = {0.05f, 0.1f, 0.4f};
    render::WorldReader reader;
    render::WorldList w = reader.read(g.scene(), 16.0f / 9.0f, 0);
    ASSERT_TRUE(w.weaponCamera.valid);
    // The value 40 was set on the weapon camera alone, so finding it here shows which camera the
    // pass took it from.
    EXPECT_FLOAT_EQ(w.weaponCamera.fieldOfView, 40);
    EXPECT_EQ(w.firstPerson[static_cast<size_t>(render::Mesh::Box)].size(), 1u);
    // The floor alone is in the world pass.
    EXPECT_EQ(w.world[static_cast<size_t>(render::Mesh::Box)].size(), 1u);
}

}  // namespace
