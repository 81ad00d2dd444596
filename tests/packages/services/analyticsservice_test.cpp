/*
 * Runs the analytics service inside short-lived TestGame instances and checks three things: the
 * event list with its log file, the report for a path that cannot be written, and the answers to
 * dependency checks. Events go through the static Analytics calls, while the dependency tests take
 * AnalyticsService from the engine. Where a game sits in an inner scope, its destruction is part
 * of the test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "game/core/analyticsevents.h"
#include "packages/services/analytics.h"
#include "support/testgame.h"

using services::Analytics;
using services::AnalyticsService;
using services::DependencyStatus;
using testing_support::TestGame;

namespace {

// The folder name carries the test's name and the process id, so parallel test processes do not
// share a log. Leftovers are removed first because the log is appended to. Only the folder is
// created, not the file.
std::string tempEventLog() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(::testing::TempDir()) /
               ("analytics-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return (dir / "progress.events.log").string();
}

// Binary mode keeps the newlines as written for the exact comparison. A file that cannot be opened
// reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(AnalyticsService, EventsAreKeptInOrderAndAppendedOneNameALine) {
    const std::string path = tempEventLog();
    {
        TestGame g;
        Analytics::service()->setEventLogPath(path);
        Analytics::logEvent(AnalyticsEvents::TDM_Mode_Selected);
        Analytics::logEvent(AnalyticsEvents::TDM_Match_Start);
        Analytics::logEvent(AnalyticsEvents::TDM_Mode_Completed);
        std::vector<std::string> want = {"TDM_Mode_Selected", "TDM_Match_Start", "TDM_Mode_Completed"};
        EXPECT_EQ(Analytics::service()->events(), want);
    }
    // A new run starts with no events in memory and adds to the same file.
    TestGame g;
    Analytics::service()->setEventLogPath(path);
    Analytics::logEvent(AnalyticsEvents::Player_Win_TDM_Match);
    EXPECT_EQ(Analytics::service()->events(), std::vector<std::string>{"Player_Win_TDM_Match"});
    EXPECT_EQ(readAll(path), "TDM_Mode_Selected\nTDM_Match_Start\nTDM_Mode_Completed\nPlayer_Win_TDM_Match\n");
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

TEST(AnalyticsService, UnwritableEventLogIsReportedOnceAndEventsAreStillKept) {
    TestGame g;
    Analytics::service()->setEventLogPath("/nonexistent-folder/for/events.log");
    Analytics::logEvent(AnalyticsEvents::Game_Start);
    // The second event meets the same missing folder: both events are kept, but the error count
    // stays at 1.
    Analytics::logEvent(AnalyticsEvents::Game_Start);
    EXPECT_EQ(Analytics::service()->events().size(), 2u);
    EXPECT_EQ(g.log().errorCount(), 1);
}

TEST(AnalyticsService, DependencyCheckAnswersOnceOnAWorkerThread) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::Unavailable}) {
        TestGame g;
        AnalyticsService& service = g.engine().system<AnalyticsService>();
        service.setDependencyStatus(status);
        // The callbacks write to these by reference, and they are destroyed before the game, so
        // the checks have to be finished within this loop pass.
        std::mutex m;
        std::vector<std::pair<DependencyStatus, std::thread::id>> answers;
        for (int i = 0; i < 2; ++i)
            service.checkAndFixDependencies([&](DependencyStatus s) {
                std::lock_guard lock(m);
                answers.emplace_back(s, std::this_thread::get_id());
            });
        service.finishPendingChecks();
        // Extra frames give a repeated answer the chance to show up before the count is taken.
        g.runFrames(3);
        std::lock_guard lock(m);
        ASSERT_EQ(answers.size(), 2u);  // one answer per check, no more
        for (const auto& [s, thread] : answers) {
            EXPECT_EQ(s, status);
            EXPECT_NE(thread, std::this_thread::get_id());
        }
    }
}

TEST(AnalyticsService, ShutdownLetsAHeldAnswerGoAndJoinsItsThread) {
    // Declared outside the scope because the held callback still increments it while the game is
    // being destroyed.
    std::atomic<int> answers{0};
    {
        TestGame g;
        AnalyticsService& service = g.engine().system<AnalyticsService>();
        service.holdAnswers(true);
        service.checkAndFixDependencies([&](DependencyStatus) { ++answers; });
        g.runFrames(3);
        EXPECT_EQ(answers.load(), 0);
    }
    // The game is gone by now, so its shutdown must have delivered the one held answer.
    EXPECT_EQ(answers.load(), 1);
}
