/*
 * Sets one local-kill line from the record, or to the fixed head-shot text, and destroys its scene
 * object after timeToShow seconds.
 */
#include "packages/killfeed/localkillentry.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/text.h"

namespace killfeed {

const engine::FieldTable& LocalKillEntry::publishedFields() {
    using C = LocalKillEntry;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, timeToShow),
        FPS_FIELD(C, line),
    });
    return table;
}

void LocalKillEntry::Initialise(const KillInfo& info, bool headShotEntry) {
    line = headShotEntry ? kHeadShotLine : localKillLine(info);
    if (text) text->text = line;
    // timeToShow is passed by value, so changing it later does not affect an entry already
    // counting down.
    startSequence(removeAfter(timeToShow));
}

engine::Sequence LocalKillEntry::removeAfter(float seconds) {
    co_await engine::seconds(seconds);
    engine::destroy(&object());
}

}  // namespace killfeed
