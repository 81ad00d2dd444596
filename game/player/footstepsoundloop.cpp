/*
 * Exposes playback of one audio source as a named operation, with the source itself a published
 * field.
 */
#include "game/player/footstepsoundloop.h"

#include "engine/audio/audiosource.h"

FootStepSoundLOOP::FootStepSoundLOOP() {
    field("source", source);
    operation("PlayFootstopSound", [this](const engine::Value&) { PlayFootstopSound(); });
}

void FootStepSoundLOOP::PlayFootstopSound() { source->play(); }
