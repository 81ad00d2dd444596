/*
 * Sets up a fixed camera, a sky, a floor and a row of soldiers, one for each entry of kStands. The
 * loop treats every entry alike, so another figure needs just another entry. The figure looks are
 * loaded before the first soldier is built.
 */
#include "engine/camera/camera.h"
#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/visual/environment.h"
#include "game/menus/figureshowcase.h"
#include "packages/enemyai/soldierfigure.h"
#include "scenes/figurelooks.h"
#include "scenes/scenebuilders.h"

using namespace engine;

namespace {

// The row of soldiers, left to right as the camera sees them: each in one clip, the sides taking turns.
struct Stand {
    const char* name;
    const char* clip;
    int side;
    float x;
    float yaw;
    // Handed to FigureShowcase; nonzero for the Runner alone.
    float pace;
};
constexpr Stand kStands[] = {
    {"Idle", "idle", 1, -4.0f, 200, 0},  {"Runner", "run", 2, -2.2f, 120, 4.5f},
    {"Shooter", "aim", 1, 0.0f, 150, 0}, {"Croucher", "crouch", 2, 1.9f, 210, 0},
    {"Fallen", "death", 1, 4.1f, 20, 0},
};
constexpr Vec3 kEye{0, 2.2f, -6.5f};
constexpr Vec3 kLookAt{0, 0.9f, 0};

}  // namespace

void buildShowroomScene(Scene& scene) {
    figurelooks::load();
    SceneObject* cam = scene.createObject("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    // kLookAt - kEye is (0, -1.3, 6.5), so the camera faces +z and tilts down by about 11 degrees.
    cam->transform().setPositionAndRotation(kEye, Quat::lookRotation((kLookAt - kEye).normalized()));
    cam->addComponent<Camera>()->fieldOfView = 50;
    auto* env = scene.createObject("Environment")->addComponent<Environment>();
    env->sky = "day sky";
    SceneObject* floor = scene.createObject("Floor");
    // Centred at -0.5 with a height of 1, the box has its top at y = 0, the height of the
    // soldiers' roots.
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({40, 1, 40});
    for (const Stand& s : kStands) {
        SceneObject* root = scene.createObject(s.name);
        root->transform().setPositionAndRotation({s.x, 0, 0}, Quat::euler(0, s.yaw, 0));
        enemyai::SoldierFigure::build(*root, s.side, 1.0f);
        auto* show = root->addComponent<FigureShowcase>();
        show->clip = s.clip;
        show->pace = s.pace;
        show->span = 1.2f;
    }
}
