// A number on a result screen that counts up from 1 to the value written in
// its text, one step a frame, each time its object is shown. The steps wait
// in game time, so a frozen screen holds the count where it is.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"

namespace engine {
class Text;
}

class ScoreCountingScript : public engine::Component {
    FPS_COMPONENT(ScoreCountingScript)
public:
    ScoreCountingScript();

    void onEnable() override;

    // The text of this object, taken each time it is shown.
    engine::Ref<engine::Text> TextShow;
    // Seconds before the count starts, so the panel's own entrance plays first.
    float startDelay = 0.5f;

private:
    engine::Sequence countUp();
};
