// The belt-fed machine gun: a visible belt of eight cartridges that empties
// with the last shots of the clip, a short second reload when the clip or
// the reserve runs low, automatic fire, the visible projectiles of the
// launcher and the reloading indicator.
#pragma once
#include <array>

#include "game/weapons/bulletvariant.h"

class MachineGun : public BulletVariant {
    FPS_COMPONENT(MachineGun, "machinegun")
public:
    static constexpr int kBelt = 8;

    MachineGun();

    static const engine::FieldTable& publishedFields();

    void onEnable() override;
    void onDisable() override;
    void onstart() override;
    void fire() override;
    void reload() override;
    // Shows and hides the belt by the clip count.
    void showBelt();

    std::string reload2Anim = "reload2";
    engine::AudioClip reload2Sound;
    // bullet1 .. bullet8.
    std::array<engine::Ref<engine::SceneObject>, kBelt> bullets;
    // The belt cartridge that goes with the next shot, or none.
    engine::Ref<engine::SceneObject> nextbullet;

protected:
    void aimInSound() override;
    void aimOutSound() override;
    void firingStep() override;
    float retractStep() const override;
    void beforeAmmunitionStep() override { showBelt(); }
    // The dry click listens to the fire axis only, and keeps the reload held off while it sounds.
    bool dryFireControl() const override;
    bool dryClickRearms() const override { return false; }
};
