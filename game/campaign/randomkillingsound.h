// Plays one clip picked at random from `clips` each time its object is shown.
#pragma once
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class AudioSource;
}

class RandomKillingSound : public engine::Component {
    FPS_COMPONENT(RandomKillingSound)
public:
    static const engine::FieldTable& publishedFields();

    void onEnable() override;

    engine::Ref<engine::AudioSource> source;
    std::vector<engine::AudioClip> clips;
};
