/*
 * Picks a clip on each enable and plays it as a one-shot; without a source or clips it stays
 * silent.
 */
#include "game/campaign/randomkillingsound.h"

#include "engine/audio/audiosource.h"
#include "engine/rand/rand.h"

using namespace engine;

const engine::FieldTable& RandomKillingSound::publishedFields() {
    using C = RandomKillingSound;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, source),
        FPS_FIELD(C, clips),
    });
    return table;
}

void RandomKillingSound::onEnable() {
    if (!source || clips.empty()) return;
    // Safe from an empty range thanks to the check above.
    const int pick = Rand::range(0, static_cast<int>(clips.size()));
    source->playOneShot(clips[static_cast<size_t>(pick)]);
}
