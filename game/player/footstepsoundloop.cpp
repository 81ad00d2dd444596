#include "game/player/footstepsoundloop.h"

#include "engine/audio/audiosource.h"

FootstepSoundLoop::FootstepSoundLoop() {
    field("source", source);
    operation("PlayFootstopSound", [this](const engine::Value&) { playFootstepSound(); });
}

void FootstepSoundLoop::playFootstepSound() { source->play(); }
