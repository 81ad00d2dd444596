// The voice-over: a random clip from `clips` every eight seconds, for as long
// as the object lives and is active.
#pragma once
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Component {
    FPS_COMPONENT(SoundManager)
public:
    static constexpr float kSilenceBeforeClip = 7.0f;
    static constexpr float kPauseAfterClip = 1.0f;


    static const engine::FieldTable& publishedFields();

    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::AudioClip> clips;
    bool isPlaying = false;

private:
    engine::Sequence cycle();
    void playRandomClip();

    bool reportedMissing_ = false;
};
