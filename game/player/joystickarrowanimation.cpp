/*
 * Reads both movement axes each frame and switches four arrow objects on or off, at most one per
 * axis, so a diagonal push can light two.
 */
#include "game/player/joystickarrowanimation.h"
#include "game/core/controlnames.h"

#include "engine/controls/controls.h"
#include "engine/objects/sceneobject.h"
#include "game/player/playernames.h"

using namespace engine;

namespace {

// These are indices into `arrows`, so their order has to match the published list.
enum Arrow { kRight, kLeft, kUp, kDown, kArrowCount };
// How far the stick must lean before an arrow lights.
constexpr float kShowThreshold = 0.5f;

}  // namespace

const engine::FieldTable& JoystickArrowAnimation::publishedFields() {
    using C = JoystickArrowAnimation;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, arrows),
    });
    return table;
}

void JoystickArrowAnimation::update() {
    // `show` indexes without a check, so a list shorter than four leaves the arrows as they are.
    if (arrows.size() < kArrowCount) return;
    auto show = [this](int i, bool on) { arrows[i]->setActive(on); };
    const float h = Controls::axisRaw(controlnames::kHorizontal);
    const float v = Controls::axisRaw(controlnames::kVertical);
    if (h > kShowThreshold) {
        show(kRight, true);
        show(kLeft, false);
    } else {
        show(kRight, false);
        // At h = -0.7 left lights; at exactly 0.5 or -0.5 neither side does.
        show(kLeft, h < -kShowThreshold);
    }
    if (v > kShowThreshold) {
        show(kUp, true);
        show(kDown, false);
    } else if (v < -kShowThreshold) {
        show(kDown, true);
        show(kUp, false);
    } else {
        show(kUp, false);
        show(kDown, false);
    }
}
