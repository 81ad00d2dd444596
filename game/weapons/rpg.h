// The rocket launcher: each shot launches a flying rocket (a copy of
// `projectile`) that explodes where it lands, and hides the rocket shown in
// the tube until the reload puts a new one in. Besides the aim toggle, the
// sight also follows the aim control for as long as it is held. It reloads
// only when the tube is empty.
#pragma once
#include "game/weapons/gunbase.h"

class RPG : public GunBase {
    FPS_COMPONENT(RPG)
public:
    RPG();
    static const engine::FieldTable& publishedFields();

    void onEnable() override;
    void update() override;

    void onstart() override;
    void fire();
    void reload();
    void doswitch();
    engine::Sequence setreload(float length);

    // The rocket shown in the tube.
    engine::Ref<engine::SceneObject> rocket;
    engine::Template projectile;
    engine::Ref<engine::Transform> projectilePos;

private:
    void poseStep();
    void aimToggle();
    void holdToAim();
    void firingStep();
};
