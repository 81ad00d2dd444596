/*
 * Publishes a "PlayFootstopSound" message that plays the assigned audio source; `source` must be
 * set before the message arrives, and senders must use that exact spelling.
 */
#include "game/player/footstepsoundloop.h"

#include "engine/audio/audiosource.h"

const engine::FieldTable& FootstepSoundLoop::publishedFields() {
    using C = FootstepSoundLoop;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, source),
    });
    return table;
}

FootstepSoundLoop::FootstepSoundLoop() {
    operation("PlayFootstopSound", [this](const engine::Value&) { playFootstepSound(); });
}

void FootstepSoundLoop::playFootstepSound() { source->play(); }
