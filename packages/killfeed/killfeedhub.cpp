/*
 * Counts kill records and passes them on to one registered display. awake makes the hub the shared
 * instance, which feed entries ask for weapon names. setDisplay has to run before records arrive:
 * a record that finds no display is counted but not kept for later.
 */
#include "packages/killfeed/killfeedhub.h"

#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/saturating.h"

namespace killfeed {

std::string unnamedWeapon(int gunId) { return "#" + std::to_string(gunId); }

const engine::FieldTable& KillFeedHub::publishedFields() {
    using C = KillFeedHub;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<KillFeedHub>()},
        FPS_FIELD(C, localKillMode),
        FPS_FIELD(C, weaponKillsReceived),
        FPS_FIELD(C, localKillsRaised),
    });
    return table;
}

void KillFeedHub::awake() { engine::Shared::set(this); }

void KillFeedHub::setDisplay(engine::Component& owner) {
    // A component of the wrong kind is turned away here, and the display registered before it
    // stays in place.
    if (!dynamic_cast<FeedDisplay*>(&owner)) {
        engine::Log::error(std::string("KillFeedHub: ") + owner.typeName() + " cannot show kill-feed entries");
        return;
    }
    displayOwner_ = &owner;
}

FeedDisplay* KillFeedHub::display() const { return dynamic_cast<FeedDisplay*>(displayOwner_.get()); }

void KillFeedHub::ReceiveWeaponKill(const KillFeed& feed) {
    weaponKillsReceived = engine::saturatingAdd(weaponKillsReceived, 1);
    if (FeedDisplay* d = display()) d->SetKillFeed(feed);
}

void KillFeedHub::RaiseLocalKill(const KillInfo& info) {
    localKillsRaised = engine::saturatingAdd(localKillsRaised, 1);
    // Any number other than Individual's 0, such as 7, is taken as Multiple.
    const auto mode = localKillMode == static_cast<int>(LocalKillDisplayMode::Individual)
                          ? LocalKillDisplayMode::Individual
                          : LocalKillDisplayMode::Multiple;
    if (FeedDisplay* d = display()) d->SetLocalKillFeed(info, mode);
}

std::string KillFeedHub::weaponName(int gunId) const {
    // With two names in the list, 2 and -1 give "#2" and "#-1"; an empty name counts as missing
    // too.
    if (gunId >= 0 && gunId < static_cast<int>(weaponNames.size()) && !weaponNames[gunId].empty())
        return weaponNames[gunId];
    return unnamedWeapon(gunId);
}

}  // namespace killfeed
