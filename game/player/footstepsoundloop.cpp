#include "game/player/footstepsoundloop.h"

#include "engine/audio/audiosource.h"
#include "game/player/referencefields.h"

FootStepSoundLOOP::FootStepSoundLOOP() {
    fields().add(referencefields::of("source", source));
    operation("PlayFootstopSound", [this](const engine::Value&) { PlayFootstopSound(); });
}

void FootStepSoundLOOP::PlayFootstopSound() { source->play(); }
