#include "packages/enemyai/difficulty.h"

namespace enemyai {

const engine::FieldTable& Difficulty::publishedFields() {
    using C = Difficulty;
    static const engine::FieldTable table = engine::publish<C>({
        {"reactionTime", &C::reactionTime},
        {"aimError", &C::aimError},
        {"fireRate", &C::fireRate},
        {"damage", &C::damage},
    });
    return table;
}

Difficulty::Difficulty(const char* typeName, const DifficultySettings& s)
    : reactionTime(s.reactionTime), aimError(s.aimError), fireRate(s.fireRate), damage(s.damage), typeName_(typeName) {}

}  // namespace enemyai
