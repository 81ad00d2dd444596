// Two pistols, one in each hand, firing in turn from one shared clip: each
// pistol has its own muzzle, sound source, fire clip and case port. Fires on
// "Fire1" alone and keeps its camera kick in every stance.
#pragma once
#include "game/weapons/bulletvariant.h"

class AkimboShooter : public BulletVariant {
    FPS_COMPONENT(AkimboShooter, "akimboShooter")
public:
    AkimboShooter();
    static const engine::FieldTable& publishedFields();

    void onEnable() override;
    void onstart() override;
    void goDown() override;
    void fire() override;
    void reload() override;

    engine::Ref<engine::AudioSource> fireAudioSource1;
    engine::Ref<engine::AudioSource> fireAudioSource2;
    std::string fireAnim1 = "fireRight";
    std::string fireAnim2 = "fireLeft";
    engine::Ref<engine::SceneObject> muzzle1;
    engine::Ref<engine::ParticleEmitter> muzzlesmoke1;
    engine::Ref<engine::Transform> shellPos1;
    engine::Ref<engine::SceneObject> muzzle2;
    engine::Ref<engine::ParticleEmitter> muzzlesmoke2;
    engine::Ref<engine::Transform> shellPos2;
    // The next shot comes from the second pistol.
    bool fireleft = false;

protected:
    float retractStep() const override { return step; }
    void firingStep() override;
};
