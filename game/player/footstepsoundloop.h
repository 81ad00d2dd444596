// A footstep sound that animation events play; no game code calls it.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class AudioSource;
}

class FootstepSoundLoop : public engine::Component {
    FPS_COMPONENT(FootstepSoundLoop, "FootStepSoundLOOP")
public:
    FootstepSoundLoop();
    static const engine::FieldTable& publishedFields();

    void playFootstepSound();

    engine::Ref<engine::AudioSource> source;
};
