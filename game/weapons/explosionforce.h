// An explosion object made from a scene template (a rocket's impact, say).
// It acts once, the moment it is created: plays one of its sounds, pushes the
// rigid bodies in reach, damages everything in reach by the full `damage`
// (no fall-off; an enemy is hit once per collider in reach, trigger volumes
// included, on every layer) and removes its object `waitTime` seconds later.
#pragma once
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class AudioSource;
}

class explosionForce : public engine::Component {
    FPS_COMPONENT(explosionForce)
public:
    explosionForce();

    void awake() override;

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

private:
    void playSound();
    void blast();
};
