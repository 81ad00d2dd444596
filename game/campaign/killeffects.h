// The multi-kill banners and hit confirmations. For now only the objects the
// player's death hides; the kill-effects issue fills in the timed sequences
// that show them, keeping this class and its names.
#pragma once
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class SceneObject;
}

class killEffects : public engine::Component {
    FPS_COMPONENT(killEffects)
public:
    killEffects();

    // The last one created; empty once it is destroyed.
    static inline engine::Ref<killEffects> instance{"killEffects.instance"};

    // Hit confirmation texts.
    std::vector<engine::Ref<engine::SceneObject>> killText;
    // 0: double-kill banner, 1: triple-kill banner.
    std::vector<engine::Ref<engine::SceneObject>> DoubleEffect;
    engine::Ref<engine::SceneObject> appricationObject{"killEffects.appricationObject"};
};
