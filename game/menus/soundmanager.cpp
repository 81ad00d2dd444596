#include "game/menus/soundmanager.h"

#include "engine/audio/audiosource.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/rand/rand.h"

using namespace engine;

const engine::FieldTable& SoundManager::publishedFields() {
    using C = SoundManager;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<SoundManager>()},
        FPS_FIELD(C, audioSource),
        FPS_FIELD(C, clips),
        FPS_FIELD(C, isPlaying),
    });
    return table;
}

void SoundManager::awake() { engine::Shared::set(this); }

void SoundManager::fixedUpdate() {
    if (isPlaying) return;
    isPlaying = true;
    startSequence(cycle());
}

// Deactivation ends the cycle's sequence; without this the flag would stay
// set and the voice-over would never come back when the object does.
void SoundManager::onDisable() { isPlaying = false; }

Sequence SoundManager::cycle() {
    co_await seconds(kSilenceBeforeClip);
    playRandomClip();
    co_await seconds(kPauseAfterClip);
    isPlaying = false;
}

void SoundManager::playRandomClip() {
    if (!audioSource || clips.empty()) {
        // Once: the cycle keeps running and would repeat the line every eight seconds.
        if (!reportedMissing_) Log::error("SoundManager: no audioSource or no clips; the voice-over stays silent");
        reportedMissing_ = true;
        return;
    }
    audioSource->clip = clips[static_cast<size_t>(Rand::range(0, static_cast<int>(clips.size())))];
    audioSource->play();
}
