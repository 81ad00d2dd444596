// A character's weapon: shots at the fire rate of its difficulty, strayed by
// its aim error, each doing its damage. A hit-scan gun resolves the shot at
// once; a gun with a `projectile` template launches one instead. Every shot
// carries `attacker`, the record the player's kill notice and the bots'
// memory of who hit them are told of (template data; the game may hand a
// bot its own participant record).
#pragma once
#include "engine/audio/audioclip.h"
#include "engine/objects/component.h"
#include "engine/objects/template.h"
#include "engine/physics/layermask.h"
#include "packages/enemyai/attackerrecord.h"
#include "packages/enemyai/difficulty.h"
#include "packages/enemyai/shotdamage.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleEmitter;
}  // namespace engine

namespace enemyai {

class CharacterGun : public engine::Component {
    FPS_COMPONENT(CharacterGun)
public:
    CharacterGun();
    static const engine::FieldTable& publishedFields();

    float range = 60.0f;
    engine::LayerMask mask;
    engine::Template projectile;  // empty: hit-scan
    AttackerRecordPtr attacker = std::make_shared<AttackerRecord>();
    // The weapon number the hit records of its shots carry.
    int weapon = HitRecord::kNoWeapon;
    engine::Ref<engine::Transform> muzzle{"CharacterGun.muzzle"};
    engine::Ref<engine::AudioSource> audioSource{"CharacterGun.audioSource"};
    engine::AudioClip fireSound;
    engine::Ref<engine::ParticleEmitter> muzzleFlash{"CharacterGun.muzzleFlash"};

    int shotsFired = 0;
    ShotOutcome lastOutcome = ShotOutcome::Nothing;

    DifficultySettings difficulty() const;
    bool ready() const;
    // One shot at `point`, strayed by the aim error.
    void fireAt(engine::Vec3 point);

    void awake() override;

private:
    engine::Vec3 shotOrigin() const;
    engine::Vec3 stray(engine::Vec3 direction, float degrees) const;
    void showShot();

    double nextShot_ = 0;
    engine::Ref<Difficulty> difficulty_;
    engine::Ref<engine::Animator> animator_;
};

}  // namespace enemyai
