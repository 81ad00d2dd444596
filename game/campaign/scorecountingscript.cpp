#include "game/campaign/scorecountingscript.h"

#include <string>

#include "engine/messages/fields.h"
#include "engine/ui/text.h"
#include "game/player/referencefields.h"

using namespace engine;

namespace {

// Far below one frame: the count advances one step per frame at any frame rate.
constexpr double kStepSeconds = 1e-4;

}  // namespace

ScoreCountingScript::ScoreCountingScript() {
    fields().add(referencefields::of("TextShow", TextShow));
    field("startDelay", startDelay);
}

void ScoreCountingScript::onEnable() {
    TextShow = getComponent<Text>();
    if (TextShow) startSequence(countUp());
}

Sequence ScoreCountingScript::countUp() {
    co_await seconds(startDelay);
    if (!TextShow) co_return;
    int target = 0;
    // Not a whole number: leave the text as it is.
    if (!parseInt(TextShow->text, target)) co_return;
    for (int k = 1; k <= target; ++k) {
        if (!TextShow) co_return;
        TextShow->text = std::to_string(k);
        co_await seconds(kStepSeconds);
    }
}
