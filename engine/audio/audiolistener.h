// The ear of the scene (on the main camera) and the global listener volume
// that every source not marked ignoresListenerVolume is scaled by. The volume
// belongs to the running engine, so it lasts across scene loads.
#pragma once
#include "engine/objects/component.h"

namespace engine {

class AudioListener : public Component {
    FPS_COMPONENT(AudioListener)
public:
    static float volume();
    // Clamped to [0, 1].
    static void setVolume(float v);
};

}  // namespace engine
