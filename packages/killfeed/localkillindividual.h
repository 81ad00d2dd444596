// The single local-kill display: one local kill at a time, a new record
// replacing the one shown; it hides itself after its time, on game time.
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

class LocalKillIndividual : public engine::Component {
    FPS_COMPONENT(LocalKillIndividual)
public:
    static const engine::FieldTable& publishedFields();

    void Show(const KillInfo& info);

    float timeToShow = 3.0f;
    engine::Ref<engine::Text> text{"LocalKillIndividual.text"};
    std::string line;

private:
    engine::Sequence hideAfter(float seconds);
    engine::SequenceHandle hiding_;
};

}  // namespace killfeed
