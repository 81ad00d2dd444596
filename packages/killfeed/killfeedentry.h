// The displays the kill feed's entries are made of: one feed line (killer,
// weapon, victim), one line of the player's local-kill list, and the single
// local-kill display. Each shows its record and takes itself off the screen
// after its time, on game time (a paused game holds the feed as it is).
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
    KillFeedEntry();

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

// "Killer killed Killed (method)", or the head-shot line.
std::string localKillLine(const KillInfo& info);
inline constexpr const char* kHeadShotLine = "HEADSHOT";

class LocalKillEntry : public engine::Component {
    FPS_COMPONENT(LocalKillEntry)
public:
    LocalKillEntry();

    // A head-shot entry shows the head-shot line; a plain one the kill itself.
    void Initialise(const KillInfo& info, bool headShotEntry);

    float timeToShow = 3.0f;
    engine::Ref<engine::Text> text{"LocalKillEntry.text"};
    std::string line;

private:
    engine::Sequence removeAfter(float seconds);
};

// One local kill at a time: a new record replaces the one shown.
class LocalKillIndividual : public engine::Component {
    FPS_COMPONENT(LocalKillIndividual)
public:
    LocalKillIndividual();

    void Show(const KillInfo& info);

    float timeToShow = 3.0f;
    engine::Ref<engine::Text> text{"LocalKillIndividual.text"};
    std::string line;

private:
    engine::Sequence hideAfter(float seconds);
    engine::SequenceHandle hiding_;
};

}  // namespace killfeed

namespace killfeed {

// Lays the children of a feed panel out as a column from its top, in child
// order (the newest entry is made the first child), every frame.
class StackedEntries : public engine::Component {
    FPS_COMPONENT(StackedEntries)
public:
    StackedEntries();

    void lateUpdate() override;

    float spacing = 44.0f;
};

}  // namespace killfeed
