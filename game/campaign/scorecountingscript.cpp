#include "game/campaign/scorecountingscript.h"

#include <optional>
#include <string>

#include "engine/objects/sceneobject.h"
#include "engine/reflection/textvalue.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Far below one frame: the count advances one step per frame at any frame rate.
constexpr double kStepSeconds = 1e-4;

}  // namespace

const engine::FieldTable& ScoreCountingScript::publishedFields() {
    using C = ScoreCountingScript;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, TextShow),
        FPS_FIELD(C, startDelay),
        FPS_FIELD(C, unscaledTime),
    });
    return table;
}

WaitAwaiter ScoreCountingScript::wait(double s) const { return unscaledTime ? realSeconds(s) : seconds(s); }

void ScoreCountingScript::onEnable() {
    TextShow = getComponent<Text>();
    if (TextShow) startSequence(countUp());
}

Sequence ScoreCountingScript::countUp() {
    co_await wait(startDelay);
    if (!TextShow) co_return;
    // Not a whole number: leave the text as it is.
    const std::optional<int> target = parseInt(TextShow->text);
    if (!target) co_return;
    for (int k = 1; k <= *target; ++k) {
        if (!TextShow) co_return;
        TextShow->text = std::to_string(k);
        co_await wait(kStepSeconds);
    }
}
