/*
 * Watches a loading bar while a scene loads in the background, frame by frame, and after the load
 * is done. The bar may only move forward, and it keeps its last value once the operation is
 * finished. The second test hands the component no operation or a finished one and expects the bar
 * not to move.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/template.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "game/core/loading.h"
#include "support/testgame.h"

using testing_support::TestGame;

namespace {

// A loading screen that survives the load it follows, so it can be watched
// after the new scene is in.
Loading* addKeptLoadingScreen() {
    engine::SceneObject* screen = engine::createObject("LoadingScreen");
    screen->keepAcrossScenes();
    auto* loading = screen->addComponent<Loading>();
    // The bar is a child of the kept screen, so it survives the scene change too and can still be
    // read afterwards.
    loading->loadingBar = engine::createObject("LoadingBar", &screen->transform())->addComponent<engine::Slider>();
    return loading;
}

}  // namespace

TEST(CoreLoading, BarFollowsBackgroundLoadThenKeepsItsLastValue) {
    TestGame g;
    g.engine().director().add(7, "Next", nullptr);
    // Half a second spreads the load over several frames, so values between start and end can be
    // seen.
    g.engine().director().backgroundLoadSeconds = 0.5f;
    Loading* loading = addKeptLoadingScreen();
    auto op = engine::Scenes::loadAsync("Next");
    loading->LoadScene(op);

    float last = 0.0f;
    bool sawMidway = false;
    // The frame limit ends the loop if the load never finishes; the check after it then fails
    // instead of the test hanging.
    while (!op->isDone && engine::Time::frameCount() < 600) {
        g.frame();
        float v = loading->loadingBar->value();
        EXPECT_GE(v, last);
        sawMidway = sawMidway || (v > 0.0f && v < 0.9f);
        last = v;
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_TRUE(sawMidway);
    EXPECT_EQ(g.scene().name(), "Next");
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    // The bar showed progress while the load ran; a done load leaves it be.
    EXPECT_GT(last, 0.5f);
    EXPECT_LT(last, 1.0f);
    g.runFrames(10);
    EXPECT_FLOAT_EQ(loading->loadingBar->value(), last);
}

TEST(CoreLoading, NoLoadOrFinishedLoadKeepsTheBarWhereItIs) {
    auto finished = std::make_shared<engine::LoadOperation>();
    finished->progress = 1.0f;
    finished->isDone = true;
    for (const auto& op : {std::shared_ptr<engine::LoadOperation>(), finished}) {
        SCOPED_TRACE(op ? "finished load" : "no load");
        TestGame g;
        Loading* loading = addKeptLoadingScreen();
        // Neither 0 nor 1, so both a reset and a jump to the finished operation's progress would
        // show.
        loading->loadingBar->setValue(0.3f);
        loading->async = op;  // callers may set it directly
        g.runFrames(5);
        EXPECT_FLOAT_EQ(loading->loadingBar->value(), 0.3f);
        EXPECT_EQ(g.log().errorCount(), 0);
    }
}
