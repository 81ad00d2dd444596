// The damage record a boss's damage receiver takes: how much, and who sent it.
#pragma once
#include "engine/objects/ref.h"
#include "engine/objects/transform.h"

namespace enemyai {

struct BossDamage {
    float amount = 0.0f;
    engine::Ref<engine::Transform> sender{"BossDamage.sender"};
};

}  // namespace enemyai
