// One hand-held gun in first-person view: reads the fire, aim, reload,
// grenade, melee and peek controls itself, keeps its clip and reserve,
// fires through the player's hit resolution and the projectile launcher,
// moves between its hip, aim, run, retract and peek poses and drives the two
// cameras' fields of view. The weapon selector draws and lowers it by the
// messages "doNormal", "doRetract" and "pickAmmo" and forwards `Scope`.
#pragma once
#include "game/weapons/gunbase.h"

class GenericShooter : public GunBase {
    FPS_COMPONENT(GenericShooter, "genericShooter")
public:
    GenericShooter();
    static const engine::FieldTable& publishedFields();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void onstart() override;
    // One shot attempt.
    void fire();
    void reload();
    // The peek tilt toggle.
    void Scope();
    // Applies the stance the aim toggle left.
    void doswitch();

    float pickXrotation = 20.0f;
    float pickYrotation = 0.0f;
    float pickZrotation = 0.0f;
    bool pickAim = true;
    std::string fireAimAnim = "fireAim";
    float AimFireSpeed = 1.0f;
    engine::Ref<engine::ParticleEmitter> muzzlesmoke1;
    engine::Ref<engine::FocusBlur> focus;
    engine::Ref<engine::Blur> cameraBlur;
    engine::Ref<engine::Camera> scopeCamera;
    engine::Ref<engine::SceneObject> peekAimFireButton;

private:
    void poseStep();
    void aimToggle();
    void emptyClipStep();
    void firingStep();
    // Aim-out: hip spread and fields of view, recoil 0; the caller moves the gun.
    void leaveAim();
    void scopeOff();
    void scopeOn(bool on);
    engine::Vec3 pickRotation() const { return {pickXrotation, pickYrotation, pickZrotation}; }
};
