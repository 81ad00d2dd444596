/*
 * Passes the listener volume to and from the running engine's audio system; with no engine, reads
 * give 1 and writes are dropped.
 */
#include "engine/audio/audiolistener.h"

#include "engine/audio/audiosystem.h"
#include "engine/loop/engine.h"

namespace engine {

float AudioListener::volume() {
    Engine* e = Engine::running();
    if (!e) return 1.0f;
    const AudioSystem* s = e->findSystem<AudioSystem>();
    return s ? s->listenerVolume() : 1.0f;
}

void AudioListener::setVolume(float v) {
    if (Engine* e = Engine::running()) e->system<AudioSystem>().setListenerVolume(v);
}

}  // namespace engine
