/*
 * Checks the build list by looking its scenes up, loading them all, and playing from the splash
 * screen into a level. The tests that load scenes first register the list and install the shipped
 * field overrides, then read the engine's log for errors. The last test follows one running game,
 * so its steps depend on each other: the splash must give way to the menu before the loading
 * screen can be found there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/contentfiles.h"
#include "engine/camera/camera.h"
#include "engine/ui/slider.h"
#include "game/core/analyticsstartup.h"
#include "game/core/loading.h"
#include "game/core/splashscreenmanager.h"
#include "packages/services/analytics.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"

using testing_support::TestGame;

namespace {

// The game as the runner starts it: the build list and the shipped tunables.
void setUpLikeTheRunner(TestGame& g) {
    registerScenes(g.engine().director());
    std::vector<std::string> problems;
    auto overrides = app::readTunables(std::string(FPS_SOURCE_DIR) + "/content", problems);
    // GoogleTest evaluates the streamed message only on failure, so `front()` is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(overrides.empty());
    // Both callers do this before their first load, so no scene is built without the overrides.
    g.engine().fieldOverrides() = overrides;
}

}  // namespace

TEST(ScenesBuildList, IndicesAndNames) {
    TestGame g;
    registerScenes(g.engine().director());
    const std::vector<std::pair<int, std::string>> want = {
        {0, "Splash"},     {1, "MainMenu"},     {2, "Unused"},    {3, "FpsGamePlay"},
        {4, "Gameplay 1"}, {5, "GrenadeMatch"}, {6, "corridors"}, {7, "Showroom"},
    };
    for (const auto& [index, name] : want) {
        // Looked up by name and then compared by index, so a scene that moved in the list fails
        // under its own name.
        const engine::SceneEntry* e = g.engine().director().entry(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->buildIndex, index) << name;
    }
}

TEST(ScenesBuildList, EverySceneBuildsWithTheShippedTunablesAndNoErrors) {
    TestGame g;
    setUpLikeTheRunner(g);
    // 0 to 7 are the eight indices listed in the test above; a scene added to the list needs this
    // bound raised.
    for (int index = 0; index <= 7; ++index) {
        SCOPED_TRACE(index);
        g.engine().loadSceneNow(index);
        g.runFrames(2);
        EXPECT_NE(engine::Camera::main(), nullptr);
    }
    // The team match names the map it lays out on the error log.
    int errors = 0;
    // Counted by hand because the log's own error count would include the map line that is let
    // through here.
    for (const auto& line : g.log().lines())
        if (line.error && !line.text.ends_with(" This Mode Active")) ++errors;
    EXPECT_EQ(errors, 0);
}

// Splash -> menu -> campaign, the way a run goes from launch to a level.
TEST(ScenesFlow, SplashToMenuThenTheLoadingBarFollowsTheLoadOfALevel) {
    TestGame g;
    setUpLikeTheRunner(g);
    g.engine().loadSceneNow(0);
    auto* splash = g.scene().findObjectOfType<SplashScreenManager>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->time, 2.0f);  // content/tunables.json
    // The limit is worked out before the run starts, 2.0 + 0.5 = 2.5 seconds, while the splash
    // scene and its manager still exist.
    ASSERT_TRUE(g.runUntil([] { return engine::Scenes::activeName() == "MainMenu"; }, splash->time + 0.5));

    g.frame();
    services::Analytics::service()->finishPendingChecks();
    auto* startup = g.scene().findObjectOfType<AnalyticsStartup>();
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(startup->app(), services::Analytics::service()->defaultInstance());

    // What a start button does: show the loading screen, hand its bar the load.
    auto* loading = g.scene().findObjectOfType<Loading>(true);
    ASSERT_NE(loading, nullptr);
    // The search above passes true to reach inactive objects too, which it needs because the
    // loading screen starts hidden.
    EXPECT_FALSE(loading->object().activeInHierarchy());
    loading->object().setActive(true);
    loading->async = engine::Scenes::loadAsync("FpsGamePlay");
    g.runFrames(10);
    EXPECT_GT(loading->loadingBar->value(), 0.0f);
    // Index 3 is FpsGamePlay, the scene whose load was just handed to the bar.
    EXPECT_TRUE(g.runUntil([] { return engine::Scenes::activeIndex() == 3; }, 5.0));
    EXPECT_EQ(g.log().errorCount(), 0);
}
