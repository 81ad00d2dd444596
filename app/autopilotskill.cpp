/*
 * Mixes the novice and expert rows by one skill value, which is checked first because each mix
 * uses it, and holds the results above a lowest allowed value.
 */
#include "app/autopilotskill.h"

#include <algorithm>

#include "scenes/contenttable.h"

namespace app {

AutopilotSkill AutopilotSkill::fromContent() {
    AutopilotSkill s;
    const ContentTable table = ContentTable::named("autopilot");
    float skill = table.number("skill", s.skill);
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(skill >= 0 && skill <= 1)) {
        table.report("skill should be from 0 to 1; the built-in " + std::to_string(s.skill) + " is used");
        skill = s.skill;
    }
    s.skill = skill;
    const ContentTable novice = table.at("novice"), expert = table.at("expert");
    // With skill 0.6 and neither row giving a turn rate, the result is 90 + (420 - 90) * 0.6 =
    // 288.
    auto between = [&](const char* key, float lo, float hi) {
        const float a = novice.number(key, lo), b = expert.number(key, hi);
        return a + (b - a) * skill;
    };
    s.turnDegreesPerSecond = std::max(1.0f, between("turnDegreesPerSecond", 90, 420));
    s.aimErrorDegrees = std::max(0.0f, between("aimErrorDegrees", 7, 0.5f));
    s.reactionSeconds = std::max(0.0f, between("reactionSeconds", 0.7f, 0.15f));
    s.fireWithinDegrees = std::max(0.1f, between("fireWithinDegrees", 2.5f, 6));
    s.grenadeEverySeconds = std::max(1.0f, table.number("grenadeEverySeconds", s.grenadeEverySeconds));
    s.fightingDistance = std::max(1.0f, table.number("fightingDistance", s.fightingDistance));
    return s;
}

}  // namespace app
