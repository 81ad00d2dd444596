// A number on a result screen that counts up from 1 to the value written in
// its text, one step a frame, each time its object is shown. The steps wait
// in game time, so a frozen screen holds the count where it is, unless
// `unscaledTime` is set: the result panels freeze the game a second or so
// after they show, and their numbers go on counting behind the freeze.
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
    static const engine::FieldTable& publishedFields();

    void onEnable() override;

    // The text of this object, taken each time it is shown.
    engine::Ref<engine::Text> TextShow;
    // Seconds before the count starts, so the panel's own entrance plays first.
    float startDelay = 0.5f;
    // Wait the delay and the steps in real time, whatever the time scale.
    bool unscaledTime = false;

private:
    engine::Sequence countUp();
    engine::WaitAwaiter wait(double s) const;
};
