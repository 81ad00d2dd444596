/*
 * Runs a SelectionCameraRotation on a bare pivot and camera. Untouched, it turns the pivot listed
 * in GunRootPos; after a press and release it eases the camera's field of view from 60 to 48
 * within about a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/objects/transform.h"
#include "game/menus/selectioncamerarotation.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

TEST(Turntable, SpinsSlowlyByItselfAndEasesTheCameraBackAfterATouch) {
    TestGame g;
    SceneObject* pivot = createObject("GunRoot");
    auto* cam = createObject("ShopCamera")->addComponent<Camera>();
    cam->fieldOfView = 60;
    auto* t = createObject("Turntable")->addComponent<SelectionCameraRotation>();
    t->GunRootPos.emplace_back(&pivot->transform());
    t->cam = cam;
    EXPECT_FLOAT_EQ(t->cameraRotateSpeed, 5.0f);
    g.runFor(5.0);
    // The idle spin settles at 5 x 0.02 = 0.1 degrees a frame.
    EXPECT_NEAR(t->x, 0.1f, 1e-3f);
    // and the pivot has turned about the vertical axis.
    const Vec3 facing = pivot->transform().forward();
    // The pivot starts out facing along z, so a sideways part above 0.1 means it has turned by
    // nearly 6 degrees.
    EXPECT_GT(std::abs(facing.x), 0.1f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);

    t->OnPointerDownCall();
    EXPECT_TRUE(t->shouldRotateWeapon);
    t->OnPointerUpCall();
    EXPECT_FALSE(t->shouldRotateWeapon);
    g.runFor(0.5);
    // Still above 48 after half a second, which rules out a jump straight to the end value.
    EXPECT_GT(cam->fieldOfView, 48.0f);
    g.runFor(0.6);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 48.0f);
}
