/*
 * Publishes the four tuning values as fields and fills them from the settings given.
 */
#include "packages/enemyai/difficulty.h"

namespace enemyai {

const engine::FieldTable& Difficulty::publishedFields() {
    using C = Difficulty;
    // Built once and shared by all instances, whatever type name each goes by.
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, reactionTime),
        FPS_FIELD(C, aimError),
        FPS_FIELD(C, fireRate),
        FPS_FIELD(C, damage),
    });
    return table;
}

Difficulty::Difficulty(const char* typeName, const DifficultySettings& s)
    : reactionTime(s.reactionTime), aimError(s.aimError), fireRate(s.fireRate), damage(s.damage), typeName_(typeName) {}

}  // namespace enemyai
