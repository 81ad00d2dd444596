// One line of the kill feed: killer, weapon and victim of a weapon-kill
// record. It takes itself off the screen after the record's time, on game
// time (a paused game holds the feed as it is).
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"
#include "packages/killfeed/killrecords.h"

namespace engine {
class Text;
}

namespace killfeed {

class KillFeedEntry : public engine::Component {
    FPS_COMPONENT(KillFeedEntry)
public:
    static const engine::FieldTable& publishedFields();

    // Fills the texts and removes the entry after the record's TimeToShow.
    void Initialise(const KillFeed& feed);

    engine::Ref<engine::Text> killerText{"KillFeedEntry.killerText"};
    engine::Ref<engine::Text> weaponText{"KillFeedEntry.weaponText"};
    engine::Ref<engine::Text> killedText{"KillFeedEntry.killedText"};
    std::string Killer;
    std::string Killed;
    int GunID = 0;

private:
    engine::Sequence removeAfter(float seconds);
};

}  // namespace killfeed
