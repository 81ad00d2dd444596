/*
 * Copies a weapon-kill record into the published fields and whichever texts are bound, then starts
 * the timed sequence that ends the entry.
 */
#include "packages/killfeed/killfeedentry.h"

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/text.h"
#include "packages/killfeed/killfeedhub.h"

namespace killfeed {

const engine::FieldTable& KillFeedEntry::publishedFields() {
    using C = KillFeedEntry;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, Killer),
        FPS_FIELD(C, Killed),
        FPS_FIELD(C, GunID),
    });
    return table;
}

void KillFeedEntry::Initialise(const KillFeed& feed) {
    Killer = feed.Killer;
    Killed = feed.Killed;
    GunID = feed.GunID;
    if (killerText) killerText->text = feed.Killer;
    if (killedText) killedText->text = feed.Killed;
    // The name comes from the shared hub; with no hub, weapon 3 still reads "#3".
    if (weaponText) {
        KillFeedHub* hub = engine::Shared::get<KillFeedHub>();
        weaponText->text = hub ? hub->weaponName(feed.GunID) : unnamedWeapon(feed.GunID);
    }
    startSequence(removeAfter(feed.TimeToShow));
}

engine::Sequence KillFeedEntry::removeAfter(float seconds) {
    co_await engine::seconds(seconds);
    // The whole scene object goes, not only this component, so the line also gives up its place
    // among its parent's children.
    engine::destroy(&object());
}

}  // namespace killfeed
