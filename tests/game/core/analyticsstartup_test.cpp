/*
 * Drives the analytics startup component through its dependency check and reads back the instance
 * it kept: the service's default one if the check said available, otherwise null. The test
 * controls the answer, setting the status beforehand and delivering the result with
 * finishPendingChecks. The log must not grow in either test.
 */
#include <gtest/gtest.h>

#include "engine/objects/template.h"
#include "game/core/analyticsstartup.h"
#include "packages/services/analytics.h"
#include "support/testgame.h"

using services::AnalyticsService;
using services::DependencyStatus;
using testing_support::TestGame;

TEST(CoreAnalyticsStartup, KeepsTheDefaultInstanceOnlyWhenAvailable) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::Unavailable}) {
        const bool available = status == DependencyStatus::Available;
        SCOPED_TRACE(available ? "available" : "unavailable");
        TestGame g;
        AnalyticsService& service = g.engine().system<AnalyticsService>();
        service.setDependencyStatus(status);
        // Counted after the game is set up, so lines from the setup itself do not matter.
        const size_t linesBefore = g.log().lines().size();
        auto* startup = engine::createObject("Analytics")->addComponent<AnalyticsStartup>();
        EXPECT_EQ(startup->app(), nullptr);  // nothing asked before the first frame
        g.frame();
        service.finishPendingChecks();
        g.runFrames(3);
        EXPECT_EQ(startup->app(), available ? service.defaultInstance() : nullptr);
        EXPECT_EQ(g.log().lines().size(), linesBefore);
    }
}

TEST(CoreAnalyticsStartup, AnswerArrivingAfterTheComponentIsGoneIsHarmless) {
    TestGame g;
    AnalyticsService& service = g.engine().system<AnalyticsService>();
    // Keeps the answer pending past the frame that frees the component, so finishPendingChecks
    // delivers it with no component left.
    service.holdAnswers(true);
    const size_t linesBefore = g.log().lines().size();
    auto* startup = engine::createObject("Analytics")->addComponent<AnalyticsStartup>();
    g.frame();
    engine::destroy(&startup->object());
    g.frame();  // the component is freed here
    service.finishPendingChecks();
    g.runFrames(2);
    EXPECT_EQ(g.log().lines().size(), linesBefore);
}
