// Bots that walk the yards: over a seeded match on each yard of both
// team-match scenes, no bot stands still for long while it has no foe in
// sight and no cover to hold.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/contentfiles.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "game/core/crossscenestate.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "packages/enemyai/characterai.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Sampled twice a second, a bot with no foe in sight and no cover to hold
// walks at 3.5 units a second; one that has stepped less than a quarter unit
// at each of four samples in a row (two seconds) makes no progress.
constexpr double kSampleSeconds = 0.5;
constexpr float kStep = 0.25f;
constexpr int kStalledSamples = 4;
constexpr double kMatchSeconds = 60.0;

struct Watch {
    Vec3 last;
    int stalled = 0;
};

struct MatchFigures {
    int walking = 0;  // samples of bots walking with nothing to fight
    int stuck = 0;    // times a bot stood two seconds while walking
    std::vector<std::string> where;
};

MatchFigures playYard(int map, unsigned long long seed, bool grenade) {
    TestGame g{seed, 30.0};
    registerScenes(g.engine().director());
    std::vector<std::string> problems;
    g.engine().fieldOverrides() = app::readTunables(std::string(FPS_SOURCE_DIR) + "/content", problems);
    g.engine().fieldOverrides().push_back({"Timer", "durationInMinutes", "1"});
    g.engine().loadSceneNow("MainMenu");
    g.frame();
    CrossSceneState::current().teamMatchMap = map;
    auto* roster = g.scene().findObjectOfType<TDMPlayersHandlerScript>(true);
    grenade ? roster->BtnStartOnClick_GrenadeMode() : roster->BtnStartOnClick();
    EXPECT_TRUE(g.runUntil([&] { return !g.scene().findObjectsOfType<TdmAI>().empty(); }, 35.0));

    MatchFigures f;
    std::map<const SceneObject*, Watch> watches;
    for (double t = 0; t < kMatchSeconds; t += kSampleSeconds) {
        g.runFor(kSampleSeconds);
        for (enemyai::CharacterAI* ai : g.scene().findObjectsOfType<enemyai::CharacterAI>()) {
            if (!ai->enabled()) continue;  // dead
            const Vec3 at = ai->transform().position();
            auto [it, fresh] = watches.try_emplace(&ai->object(), Watch{at});
            Watch& w = it->second;
            const float step = distance(at, w.last);
            w.last = at;
            if (fresh) continue;
            // A fighter strafes to and fro and a bot in cover holds still: only a walk has to get somewhere.
            if (ai->seesTarget() || ai->inCover()) {
                w.stalled = 0;
                continue;
            }
            ++f.walking;
            w.stalled = step < kStep ? w.stalled + 1 : 0;
            if (w.stalled == kStalledSamples) {
                ++f.stuck;
                f.where.push_back(ai->object().name + " at " + std::to_string(at.x) + ", " + std::to_string(at.z));
            }
        }
    }
    CrossSceneState::current().teamMatchMap = 0;
    return f;
}

}  // namespace

TEST(BotProgress, NoBotStandsStillWithNothingToFightOnAnyYard) {
    for (bool grenade : {false, true})
        for (int map = 0; map < 3; ++map) {
            SCOPED_TRACE((grenade ? "grenade yard " : "yard ") + std::to_string(map + 1));
            const MatchFigures f = playYard(map, 7, grenade);
            EXPECT_GT(f.walking, 20) << "bots walked the yard";
            EXPECT_EQ(f.stuck, 0) << ::testing::PrintToString(f.where);
        }
}
