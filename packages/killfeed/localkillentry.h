// One line of the player's local-kill list: the kill itself, or the head-shot
// line that goes above it. It takes itself off the screen after its time, on
// game time.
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

class LocalKillEntry : public engine::Component {
    FPS_COMPONENT(LocalKillEntry)
public:
    static const engine::FieldTable& publishedFields();

    // A head-shot entry shows the head-shot line; a plain one the kill itself.
    void Initialise(const KillInfo& info, bool headShotEntry);

    float timeToShow = 3.0f;
    engine::Ref<engine::Text> text{"LocalKillEntry.text"};
    std::string line;

private:
    engine::Sequence removeAfter(float seconds);
};

}  // namespace killfeed
