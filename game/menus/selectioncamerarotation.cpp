/*
 * Eases one spin speed, x, toward a target and turns the browsed weapon's pivot by it on each
 * update. Idling, dragging, pressing and letting go differ only in the target and rate they pass
 * to follow. The weapon index comes from the shared GunsSelection and the menu animation from the
 * shared MenuManager, and either may be absent.
 */
#include "game/menus/selectioncamerarotation.h"
#include "game/core/controlnames.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/controls/controls.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/referencefields.h"
#include "engine/objects/transform.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/menus/gunsselection.h"
#include "game/menus/menumanager.h"

using namespace engine;

const engine::FieldTable& SelectionCameraRotation::publishedFields() {
    using C = SelectionCameraRotation;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, x),
        FPS_FIELD(C, cameraRotateSpeed),
        FPS_FIELD(C, shouldRotateWeapon),
        FPS_FIELD(C, GunRootPos),
        FPS_FIELD(C, cam),
    });
    return table;
}

SelectionCameraRotation::SelectionCameraRotation() {
    operation("OnPointerDownCall", [this](const Value&) { OnPointerDownCall(); });
    operation("OnPointerUpCall", [this](const Value&) { OnPointerUpCall(); });
}

// At rate 3 and a frame of 0.02 seconds x covers 0.06 of the gap; the clamp keeps a long frame
// from overshooting the target.
void SelectionCameraRotation::follow(float target, float rate) {
    const float factor = std::clamp(Time::deltaTime() * rate, 0.0f, 1.0f);
    x += (target - x) * factor;
}

void SelectionCameraRotation::update() {
    // Two or more fingers count as idle too. At the default speed of 5 the idle target is 0.1
    // degrees per frame.
    if (Controls::touchCount() != 1) {
        follow(cameraRotateSpeed * kIdleSpin, kFollowRate);
    } else if (shouldRotateWeapon) {
        const Touch t = Controls::touch(0);
        // A finger held still leaves x alone, so the weapon keeps its last speed. The drag clamp
        // limits the target to 10 either way at the default speed.
        if (t.deltaX != 0 || t.deltaY != 0)
            follow(cameraRotateSpeed * std::clamp(t.deltaX, -kDragLimit, kDragLimit), kFollowRate);
    }
    const GunsSelection* shop = engine::Shared::get<GunsSelection>();
    // Without a shop the first pivot turns.
    const int browsed = shop ? shop->currentCarIndex : 0;
    if (browsed < 0 || browsed >= static_cast<int>(GunRootPos.size())) return;
    // Turning about its own position spins the pivot in place.
    if (Transform* pivot = GunRootPos[static_cast<size_t>(browsed)].get())
        pivot->rotateAround(pivot->position(), {0, -1, 0}, x);
}

void SelectionCameraRotation::OnPointerDownCall() {
    follow(cameraRotateSpeed * std::clamp(Controls::axis(controlnames::kLookX), -kDragLimit, kDragLimit),
           kTouchFollowRate);
    if (engine::Shared::get<MenuManager>() && engine::Shared::get<MenuManager>()->canvasAnim)
        engine::Shared::get<MenuManager>()->canvasAnim->play(kHideMenu);
    shouldRotateWeapon = true;
}

void SelectionCameraRotation::OnPointerUpCall() {
    follow(cameraRotateSpeed * kReleasedSpin, kTouchFollowRate);
    if (cam) Tween::fieldOfView(*cam, kViewFieldOfView, kViewEaseSeconds);
    if (engine::Shared::get<MenuManager>() && engine::Shared::get<MenuManager>()->canvasAnim)
        engine::Shared::get<MenuManager>()->canvasAnim->play(kShowMenu);
    shouldRotateWeapon = false;
}
