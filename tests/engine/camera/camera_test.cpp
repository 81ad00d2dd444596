/*
 * Checks how cameras are found, how a viewport point becomes a world ray, and when camera effects
 * apply. Cameras are looked up by their object's tag among active objects, so the helper sets the
 * tag before adding the component. The effects are components too: each one is on only while both
 * it and its object are switched on.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include "engine/camera/blur.h"
#include "engine/camera/focusblur.h"
#include "engine/camera/particleemitter.h"
#include "engine/camera/screenshake.h"
#include "engine/objects/sceneobject.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

Camera* makeCamera(TestGame& g, const std::string& name, const std::string& tag) {
    SceneObject* o = g.scene().createObject(name);
    o->tag = tag;
    return o->addComponent<Camera>();
}

// The rotation goes through float trigonometry, so components are compared within 1e-4 and not
// exactly.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(CameraLookup, MainAndWeaponCamerasAreFoundByTagWhileActive) {
    TestGame g;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = makeCamera(g, "Main Camera", Camera::kMainCameraTag);
    Camera* weapon = makeCamera(g, "weaponcamera", Camera::kWeaponCameraTag);
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::weapon(), weapon);
    main->object().setActive(false);
    // A hidden camera is not returned even when no other carries the tag, so callers must be ready
    // for null.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraView, ViewportRayGoesThroughTheFrustum) {
    TestGame g;
    Camera* cam = makeCamera(g, "cam", Camera::kMainCameraTag);
    cam->fieldOfView = 90.0f;
    // An aspect other than 1 shows that fieldOfView is the vertical angle: taken as horizontal, it
    // would put the top edge at a slope of 0.5 and not 1.
    cam->aspect = 2.0f;
    cam->transform().setPosition({1, 2, 3});
    cam->transform().setRotation(Quat::euler(0, 90, 0));  // looking along +X

    Ray centre = cam->viewportPointToRay({0.5f, 0.5f, 0});
    expectNear(centre.direction, {1, 0, 0});
    // Rays start on the near plane, not at the camera: here at (1 + nearClip, 2, 3).
    expectNear(centre.origin, Vec3{1, 2, 3} + Vec3{1, 0, 0} * cam->nearClip);

    // Top edge at 90 degrees: 45 degrees up.
    Ray top = cam->viewportPointToRay({0.5f, 1.0f, 0});
    expectNear(top.direction, Vec3{1, 1, 0}.normalized());
}

TEST(CameraEffects, ShakeOnlyWhileOnAndEmittersCount) {
    TestGame g;
    SceneObject* o = g.scene().createObject("cam");
    auto* shake = o->addComponent<ScreenShake>();
    // Switched off before the first frame, so the shake has had no chance to move the view.
    shake->setEnabled(false);
    g.runFrames(3);
    EXPECT_EQ(shake->offset(), Vec3{});
    shake->setEnabled(true);
    g.runFrames(3);
    EXPECT_GT(shake->offset().magnitude(), 0.0f);
    // The offset varies from frame to frame, so only its limit is checked: an amount of 0.2 would
    // allow a length of up to 0.3.
    EXPECT_LE(shake->offset().magnitude(), shake->amount * 1.5f);

    auto* smoke = o->addComponent<ParticleEmitter>();
    smoke->emit(1);
    // Emitting zero particles adds nothing, so the total is 1 + 0 + 2 = 3.
    smoke->emit(0);
    smoke->emit(2);
    EXPECT_EQ(smoke->emittedCount(), 3);
}

TEST(CameraEffects, EachEffectSwitchesWithItsComponentAndItsObject) {
    TestGame g;
    SceneObject* o = g.scene().createObject("view");
    ImageEffect* effects[] = {o->addComponent<FocusBlur>(), o->addComponent<Blur>(), o->addComponent<ScreenShake>()};
    for (ImageEffect* e : effects) {
        SCOPED_TRACE(e->typeName());
        EXPECT_TRUE(e->on());
        e->setEnabled(false);
        EXPECT_FALSE(e->on());
        // The three effects share one object, so both switches are put back before the next one is
        // tried.
        e->setEnabled(true);
        o->setActive(false);
        EXPECT_FALSE(e->on());
        o->setActive(true);
        EXPECT_TRUE(e->on());
    }
}
