/*
 * Adds up emitted particles and stamps the game time of the latest emit; clearing restores the
 * never-emitted state, count 0 and time -1.
 */
#include "engine/camera/particleemitter.h"

#include "engine/animation/frameclock.h"

namespace engine {

const FieldTable& ParticleEmitter::publishedFields() {
    using C = ParticleEmitter;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, flash),
    });
    return table;
}

void ParticleEmitter::emit(int n) {
    if (n <= 0) return;
    emitted_ += n;
    lastEmit_ = FrameClock::gameTime();
}

void ParticleEmitter::clear() {
    emitted_ = 0;
    lastEmit_ = -1.0;
}

}  // namespace engine
