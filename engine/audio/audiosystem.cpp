/*
 * Clamps the listener volume, so readers get a value in [0, 1].
 */
#include "engine/audio/audiosystem.h"

#include <algorithm>

namespace engine {

void AudioSystem::setListenerVolume(float v) { listenerVolume_ = std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
