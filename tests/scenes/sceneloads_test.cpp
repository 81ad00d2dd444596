// The starts of the main menu as a player presses them, twice or over one
// another: each press that lands while a load runs, or whose scene is being
// left, starts nothing, so one scene is loaded and at most one match starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/loop/sharedinstances.h"
#include "game/menus/mainmenucontroller.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "packages/services/analyticsservice.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

enum class Start { TeamMatch, GrenadeMatch, Level };

void press(TestGame& g, Start start) {
    auto* roster = g.scene().findObjectOfType<TDMPlayersHandlerScript>(true);
    switch (start) {
        case Start::TeamMatch: roster->BtnStartOnClick(); break;
        case Start::GrenadeMatch: roster->BtnStartOnClick_GrenadeMode(); break;
        case Start::Level: engine::Shared::get<MainMenuController>()->LevelNext_BtnClick(); break;
    }
}

int loads(TestGame& g, const std::string& scene) { return g.log().count("Loaded scene \"" + scene + "\""); }

}  // namespace

TEST(SceneLoads, OverlappingStartsFromTheMenuLoadOneSceneAndStartAtMostOneMatch) {
    struct Case {
        const char* what;
        Start first;
        Start second;
        double secondAfter;  // seconds after the first press
        int teamMatchLoads;
        int grenadeMatchLoads;
        int levelLoads;
    };
    // A team-match start loads its scene 10 s after the press, in the background (0.5 s).
    const Case cases[] = {
        {"the team match pressed again while it loads", Start::TeamMatch, Start::TeamMatch, 10.2, 1, 0, 0},
        {"the grenade match pressed again while it loads", Start::GrenadeMatch, Start::GrenadeMatch, 10.2, 0, 1, 0},
        {"a level pressed while the team match loads", Start::TeamMatch, Start::Level, 10.2, 1, 0, 0},
        {"the team match pressed while a level loads", Start::Level, Start::TeamMatch, 0.2, 0, 0, 1},
        {"a level pressed while the teams are presented", Start::TeamMatch, Start::Level, 3.0, 0, 0, 1},
        {"a level pressed twice", Start::Level, Start::Level, 0.1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g{3, 30.0};
        registerScenes(g.engine().director());
        g.engine().loadSceneNow("MainMenu");
        g.frame();
        press(g, c.first);
        g.runFor(c.secondAfter);
        press(g, c.second);
        g.runFor(25.0);
        EXPECT_EQ(loads(g, "Gameplay 1"), c.teamMatchLoads);
        EXPECT_EQ(loads(g, "GrenadeMatch"), c.grenadeMatchLoads);
        EXPECT_EQ(loads(g, "FpsGamePlay"), c.levelLoads);
        const auto events = g.engine().system<services::AnalyticsService>().events();
        EXPECT_EQ(std::count(events.begin(), events.end(), "TDM_Match_Start"), c.teamMatchLoads + c.grenadeMatchLoads);
    }
}
