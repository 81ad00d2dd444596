// Work off the frame: a job has run once join returns, whether it had a thread of its own
// or waited in the queue, and a moved job is waited for once.
#include "engine/app/backgroundjob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using engine::BackgroundJob;

TEST(BackgroundJob, EveryJobHasRunOnceJoinReturns) {
    std::atomic<int> runs{0};
    std::vector<BackgroundJob> jobs;
    for (int i = 0; i < 4; ++i) jobs.emplace_back([&runs] { runs.fetch_add(1); });
    BackgroundJob moved = std::move(jobs.back());
    jobs.pop_back();
    for (auto& job : jobs) job.join();
    moved.join();
    EXPECT_EQ(runs.load(), 4);
    EXPECT_FALSE(moved.joinable());
    // Joined jobs leave nothing queued for the frame loop.
    BackgroundJob::runQueued();
    EXPECT_FALSE(BackgroundJob::anyQueued());
    EXPECT_EQ(runs.load(), 4);
}

TEST(BackgroundJob, AJobLeftToItselfIsWaitedForWhenItGoes) {
    std::atomic<bool> ran{false};
    {
        BackgroundJob job([&ran] { ran.store(true); });
    }
    EXPECT_TRUE(ran.load());
}
