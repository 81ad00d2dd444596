// An explosion object made from a scene template (a rocket's impact, say).
// It acts once, the moment it is created: plays one of its sounds, pushes the
// rigid bodies in reach, damages everything in reach by the full `damage`
// (no fall-off; an enemy is hit once per collider in reach, trigger volumes
// included, on every layer, each a hit of its own record) and removes its
// object `waitTime` seconds later.
#pragma once
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "packages/enemyai/attackerrecord.h"
#include "packages/enemyai/hitrecord.h"

namespace engine {
class AudioSource;
}

class ExplosionForce : public engine::Component {
    FPS_COMPONENT(ExplosionForce, "explosionForce")
public:
    static const engine::FieldTable& publishedFields();

    void awake() override;

    // The explosion `blast` leaves, set off by `attacker` with weapon number
    // `weapon`: a copy acts the moment it is created, so whoever leaves it
    // names its origin through this template rather than on the copy.
    static engine::Template setOffBy(const engine::Template& blast, enemyai::AttackerRecordPtr attacker, int weapon);

    float radius = 5.0f;
    float power = 200.0f;
    float waitTime = 5.0f;
    float damage = 150.0f;
    // Found on this object when it is created.
    engine::Ref<engine::AudioSource> myaudio;
    // Index 0 holds the clip played last and is never picked, so the same
    // sound does not play twice running.
    std::vector<engine::AudioClip> explodeSounds;
    // World rotation in Euler degrees.
    engine::Vec3 myrotation{};
    // Whose blast it is, for the hit records of what it damages; none unless set.
    enemyai::AttackerRecordPtr attacker;
    int weapon = enemyai::HitRecord::kNoWeapon;

private:
    void playSound();
    void blast();
};
