// The kill feed's switchboard: the game hands it weapon-kill records and
// local-kill records, and it passes each one once to the display that
// registered with it (the match manager), which creates the entries. It also
// holds the weapon names the feed entries show for a record's weapon number.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "packages/killfeed/killrecords.h"

namespace killfeed {

// How local kills are shown: one at a time on a single display, or as a list.
enum class LocalKillDisplayMode { Individual = 0, Multiple = 1 };

// Implemented by whoever creates the entries on screen.
class FeedDisplay {
public:
    virtual ~FeedDisplay() = default;
    virtual void SetKillFeed(const KillFeed& feed) = 0;
    virtual void SetLocalKillFeed(const KillInfo& info, LocalKillDisplayMode mode) = 0;
};

// The text a weapon number without a display name shows: "#n".
std::string unnamedWeapon(int gunId);

class KillFeedHub : public engine::Component {
    FPS_COMPONENT(KillFeedHub)
public:
    static const engine::FieldTable& publishedFields();


    void awake() override;

    // `owner` is the component that implements `display`; the hub stops
    // calling it once that component is gone.
    void setDisplay(engine::Component& owner);

    void ReceiveWeaponKill(const KillFeed& feed);
    void RaiseLocalKill(const KillInfo& info);

    // The weapon's display name, or "#n" for a number without one.
    std::string weaponName(int gunId) const;

    int localKillMode = static_cast<int>(LocalKillDisplayMode::Multiple);
    std::vector<std::string> weaponNames;
    int weaponKillsReceived = 0;
    int localKillsRaised = 0;

private:
    FeedDisplay* display() const;
    engine::Ref<engine::Component> displayOwner_{"KillFeedHub.display"};
};

}  // namespace killfeed
