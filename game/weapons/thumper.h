// The two-barrel grenade launcher: it hits through the player's hit
// resolution like a gun and launches a visible grenade through the
// projectile launcher, fires the left barrel while both are loaded and the
// right one with the last grenade, and reloads barrel by barrel.
#pragma once
#include "game/weapons/gunbase.h"

class Thumper : public GunBase {
    FPS_COMPONENT(Thumper)
public:
    Thumper();
    static const engine::FieldTable& publishedFields();

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void onstart() override;
    void fire();
    void reload();
    void doswitch();
    // Both barrels, and one barrel.
    engine::Sequence setreload(float length);
    engine::Sequence setreload2(float length);
    // The spent cases of the barrels being reloaded, with no push.
    engine::Sequence ejectshells(float delay);

    engine::Ref<engine::SceneObject> muzzleLeft;
    engine::Ref<engine::ParticleEmitter> muzzlesmokeleft;
    engine::Ref<engine::SceneObject> muzzleRight;
    engine::Ref<engine::ParticleEmitter> muzzlesmokeright;
    std::string reload2Anim = "reloadOne";
    engine::AudioClip reload2Sound;

private:
    void poseStep();
    void aimToggle();
    void firingStep();
    void leaveAim();
    // Half the clip (any remainder dropped) from the reserve, as far as it goes.
    void loadStep();
};
