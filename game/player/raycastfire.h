// The player's hit-scan fire. For now only what the player's death resets and
// hides; the hit-resolution issue fills in the rays, the damage and the kill
// feedback, keeping this class and its names.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class raycastfire : public engine::Component {
    FPS_COMPONENT(raycastfire)
public:
    raycastfire();

    // The last one created; empty once it is destroyed.
    static inline engine::Ref<raycastfire> instance{"raycastfire.instance"};

    // Kill streak for the multi-kill banners; the player's death resets it.
    int playerkillAmount = 0;
    // Muzzle of the active weapon (the weapon sets it).
    engine::Ref<engine::Transform> currentmuzzle{"raycastfire.currentmuzzle"};
    // Kill hit marker on the HUD.
    engine::Ref<engine::SceneObject> hitEffect{"raycastfire.hitEffect"};
};
