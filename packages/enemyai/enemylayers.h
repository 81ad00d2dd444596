// The layers of a character's pieces, and what enemy sights and shots hit.
// A scene's own masks (the player's fire, the aim assistance) pick from these.
#pragma once
#include "engine/physics/layermask.h"

namespace enemyai {

struct EnemyLayers {
    // The character's walking capsule encloses its parts: queries must pass
    // through it to reach them, so it sits on the layer queries leave out.
    static constexpr int kMover = engine::LayerMask::kIgnoreRaycastLayer;
    static constexpr int kBodyPart = 0;
    static constexpr int kHitBox = 10;
    // A dead body keeps its parts (and their tag) until it is removed, out of
    // the way of bullets and sights.
    static constexpr int kDeadBody = engine::LayerMask::kIgnoreRaycastLayer;

    // What enemy sights and shots hit: everything but the lock-on boxes.
    static constexpr engine::LayerMask shotMask() {
        return engine::LayerMask::defaultLayers() & ~engine::LayerMask::layer(kHitBox);
    }
};

}  // namespace enemyai
