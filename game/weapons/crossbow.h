// The crossbow: each shot launches a flying bolt (a copy of `projectile`) in
// place of a ray, hides the bolt shown on the weapon until the reload puts a
// new one on, and shakes the view while firing. It reloads only when the
// clip is empty, and kicks the view by its recoil until the first aim toggle.
#pragma once
#include "game/weapons/gunbase.h"

namespace engine {
class ScreenShake;
}

class Crossbow : public GunBase {
    FPS_COMPONENT(Crossbow, "crossbow")
public:
    Crossbow();
    static const engine::FieldTable& publishedFields();

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void onstart() override;
    void fire();
    void reload();
    void doswitch();
    engine::Sequence setreload(float length);

    // The bolt shown on the weapon.
    engine::Ref<engine::SceneObject> arrow;
    // Template of the flying bolt; made at `projectilePos`, facing its way.
    engine::Template projectile;
    engine::Ref<engine::Transform> projectilePos;
    engine::Ref<engine::ScreenShake> cameraShake;
    // Hidden for the first part of a reload.
    engine::Ref<engine::SceneObject> lastStick;

private:
    void poseStep();
    void aimToggle();
    void firingStep();
    void leaveAim(bool overASecond);
    void shake(bool on);
};
