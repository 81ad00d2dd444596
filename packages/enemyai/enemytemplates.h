// The characters this package ships: the campaign soldier, the two team-match
// bots, three bosses and the boss rocket. Each kind carries its difficulty
// under its own type name (see Difficulty).
#pragma once
#include "engine/objects/template.h"

namespace enemyai {

struct EnemyTemplates {
    static constexpr int kBossCount = 3;

    static engine::Template soldier();
    static engine::Template friendlyBot();
    static engine::Template enemyBot();
    // index 0 .. kBossCount - 1; others wrap.
    static engine::Template boss(int index);
    static engine::Template bossRocket();
};

}  // namespace enemyai
