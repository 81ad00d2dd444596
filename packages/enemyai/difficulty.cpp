/*
 * Copies one kind's settings into a component and publishes each value as a named field that can
 * be tuned.
 */
#include "packages/enemyai/difficulty.h"

namespace enemyai {

Difficulty::Difficulty(const char* typeName, const DifficultySettings& s)
    : reactionTime(s.reactionTime), aimError(s.aimError), fireRate(s.fireRate), damage(s.damage), typeName_(typeName) {
    field("reactionTime", reactionTime);
    field("aimError", aimError);
    field("fireRate", fireRate);
    field("damage", damage);
}

}  // namespace enemyai
