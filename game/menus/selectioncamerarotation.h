// The guns shop's turntable: the browsed weapon's pivot spins slowly by
// itself, and a finger on the turntable turns it. Touching hides the menu
// around the shop (the strip's canvas animation); letting go brings it back
// and eases the shop camera to its viewing angle.
#pragma once
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class SelectionCameraRotation : public engine::Component {
    FPS_COMPONENT(SelectionCameraRotation)
public:
    static constexpr float kIdleSpin = 0.02f;
    static constexpr float kReleasedSpin = 0.01f;
    static constexpr float kDragLimit = 2.0f;
    static constexpr float kFollowRate = 3.0f;
    static constexpr float kTouchFollowRate = 5.0f;
    static constexpr float kViewFieldOfView = 48.0f;
    static constexpr float kViewEaseSeconds = 1.0f;
    static constexpr const char* kHideMenu = "HideMainMenu";
    static constexpr const char* kShowMenu = "HideMainMenu 0";

    SelectionCameraRotation();

    static const engine::FieldTable& publishedFields();

    void update() override;

    void OnPointerDownCall();
    void OnPointerUpCall();

    float x = 0.0f;  // degrees per frame
    float cameraRotateSpeed = 5.0f;
    bool shouldRotateWeapon = false;
    // One pivot per shop weapon, in shop order.
    std::vector<engine::Ref<engine::Transform>> GunRootPos;
    engine::Ref<engine::Camera> cam;

private:
    void follow(float target, float rate);
};
