/*
 * Plays whole fights between two teams of bots in a seeded game and boils each one down to a line
 * of text. fight() places the cover, bakes the navigation mesh once all of it stands, spawns the
 * teams and runs until one side has nobody standing or the limit is reached. One test asks that a
 * fight ends, the other that one seed gives the same text twice.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/time/time.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/deadbody.h"
#include "packages/enemyai/enemytemplates.h"
#include "support/testgame.h"
#include "tests/packages/enemyai/enemyaifixtures.h"

using namespace engine;
using namespace enemyai;
using namespace enemyai_test;
using testing_support::TestGame;

namespace {

constexpr int kTeamSize = 4;
constexpr double kFightLimit = 240.0;

struct FightResult {
    bool finished = false;
    std::string trace;  // when it ended, who stood, where and how hurt
};

// Two teams of four face each other across an arena with a little cover.
FightResult fight(unsigned long long seed) {
    TestGame g(seed, 30.0);
    floorOnly(44, 44);
    box("CoverLeft", {-6, 1, 0}, {3, 2, 1});
    box("CoverRight", {6, 1, 0}, {3, 2, 1});
    box("CoverMiddle", {0, 1, 5}, {1, 2, 3});
    bake();
    std::vector<Ref<CharacterDamage>> teamA, teamB;
    for (int i = 0; i < kTeamSize; ++i) {
        // Gives x = -6, -2, 2 and 6, so each bot starts straight across from its opposite number.
        float x = -6.0f + 4.0f * static_cast<float>(i);
        SceneObject* a = spawn(EnemyTemplates::friendlyBot(), {x, 0, -16}, 0);
        SceneObject* b = spawn(EnemyTemplates::enemyBot(), {x, 0, 16}, 180);
        // Numbers the copies so that the trace can tell members of a team apart.
        a->name += std::to_string(i);
        b->name += std::to_string(i);
        teamA.emplace_back(a->getComponent<CharacterDamage>());
        teamB.emplace_back(b->getComponent<CharacterDamage>());
    }
    // A Ref to a removed body tests false, so a fighter counts as fallen both while its body lies
    // there and after it has gone.
    auto standing = [](const std::vector<Ref<CharacterDamage>>& team) {
        int n = 0;
        for (const auto& h : team)
            if (h && !h->isDead()) ++n;
        return n;
    };
    FightResult r;
    r.finished = g.runUntil([&] { return standing(teamA) == 0 || standing(teamB) == 0; }, kFightLimit);
    std::ostringstream out;
    out << "frame " << Time::frameCount() << " A " << standing(teamA) << " B " << standing(teamB);
    for (const auto* team : {&teamA, &teamB})
        for (const auto& h : *team)
            if (h && !h->isDead())
                out << " | " << h->object().name << " " << h->hitPoints << " at " << h->transform().position();
    r.trace = out.str();
    return r;
}

}  // namespace

TEST(EnemyAiTeamFight, TwoTeamsOfFourFightUntilOneSideIsDead) {
    FightResult r = fight(7);
    EXPECT_TRUE(r.finished) << r.trace;
}

TEST(EnemyAiTeamFight, ASeededFightRepeatsExactly) {
    FightResult first = fight(11);
    FightResult second = fight(11);
    ASSERT_TRUE(first.finished) << first.trace;
    EXPECT_EQ(first.trace, second.trace);
}
