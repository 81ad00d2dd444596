/*
 * Reuses one text for successive local kills: Show writes the line, activates the text's object
 * and restarts the countdown that deactivates it.
 */
#include "packages/killfeed/localkillindividual.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/text.h"

namespace killfeed {

const engine::FieldTable& LocalKillIndividual::publishedFields() {
    using C = LocalKillIndividual;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, timeToShow),
        FPS_FIELD(C, line),
    });
    return table;
}

void LocalKillIndividual::Show(const KillInfo& info) {
    line = localKillLine(info);
    if (text) {
        text->text = line;
        text->object().setActive(true);
    }
    // Without this stop, the countdown of a kill shown at 0 s would hide one shown at 2 s after 1
    // s instead of 3.
    if (hiding_) stopSequence(hiding_);
    hiding_ = startSequence(hideAfter(timeToShow));
}

engine::Sequence LocalKillIndividual::hideAfter(float seconds) {
    co_await engine::seconds(seconds);
    if (text) text->object().setActive(false);
}

}  // namespace killfeed
