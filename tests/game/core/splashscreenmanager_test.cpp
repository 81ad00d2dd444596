#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "game/core/prefkey.h"
#include "game/core/scenelist.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"

using testing_support::TestGame;

namespace {

// The game's own build list, started at the splash with the given length.
void startAtSplash(TestGame& g, float splashSeconds) {
    registerScenes(g.engine().director());
    g.engine().fieldOverrides().push_back({"SplashScreenManager", "time", std::to_string(splashSeconds)});
    g.engine().loadSceneNow(SceneList::SplashIndex);
}

}  // namespace

TEST(CoreSplash, TimeZeroLoadsMainMenuOnFirstResumedFrame) {
    TestGame g;
    startAtSplash(g, 0.0f);
    g.frame();  // the splash starts its wait
    EXPECT_EQ(engine::Scenes::activeName(), SceneList::SplashSceneName);
    g.frame();  // the wait resumes and the menu replaces the splash at frame end
    EXPECT_EQ(engine::Scenes::activeName(), PrefKey::MainMenuSceneName);
    EXPECT_EQ(engine::Scenes::activeIndex(), SceneList::MainMenuIndex);
    EXPECT_TRUE(g.log().contains("Loaded scene \"MainMenu\" (build index 1)"));
}

TEST(CoreSplash, WaitsInScaledTime) {
    struct Case {
        float timeScale;
        double realSeconds;
        bool inMenu;
    };
    // A 1-second splash.
    const Case cases[] = {
        {1.0f, 0.9, false}, {1.0f, 1.1, true}, {0.5f, 1.9, false}, {0.5f, 2.1, true}, {0.0f, 10.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.realSeconds << " s");
        TestGame g;
        startAtSplash(g, 1.0f);
        engine::Time::setTimeScale(c.timeScale);
        g.runFor(c.realSeconds);
        EXPECT_EQ(engine::Scenes::activeName() == PrefKey::MainMenuSceneName, c.inMenu);
    }
}
