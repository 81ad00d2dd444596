#include "app/frametimes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FrameTimes, EachSceneGetsItsMedianP99AndWorstFrameNumberedOverTheRun) {
    app::FrameTimes t;
    t.add("Splash", 5, 5);
    t.add("Splash", 1, 1);
    t.add("Splash", 3, 3);
    // The CPU's worst need not be the wall clock's: a frame can wait without working. The
    // median of that column is its 51st value, 26 (half of 52, as the 25 of frame 50 went to the top).
    for (int us = 1; us <= 100; ++us) t.add("MainMenu", us, us == 50 ? 200 : us / 2.0);
    // Back to the first scene: its frames join the ones it had.
    t.add("Splash", 40, 2);
    const std::vector<app::FrameSummary> s = t.summaries();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].scene, "Splash");
    EXPECT_EQ(s[0].frames, 4);
    EXPECT_EQ(s[0].worstUs, 40);
    EXPECT_EQ(s[0].worstFrame, 104);
    EXPECT_EQ(s[1].scene, "MainMenu");
    EXPECT_EQ(s[1].frames, 100);
    EXPECT_EQ(s[1].medianUs, 51);  // nearest rank of 100 frames
    EXPECT_EQ(s[1].p99Us, 99);
    EXPECT_EQ(s[1].worstUs, 100);
    EXPECT_EQ(s[1].worstFrame, 103);
    EXPECT_EQ(s[1].cpuWorstUs, 200);
    EXPECT_EQ(s[1].cpuWorstFrame, 53);
    EXPECT_EQ(s[0].cpuWorstFrame, 1);
    EXPECT_EQ(app::summaryLine(s[1]),
              "100 frames, median 51.0 us, p99 99.0 us, worst 100.0 us (frame 103); game thread CPU median 26.0 us, "
              "p99 50.0 us, worst 200.0 us (frame 53)");
}

TEST(FrameTimes, PercentilesOfFewFrames) {
    struct Case {
        std::vector<double> lengths;
        double p;
        double expected;
    };
    for (const Case& c :
         std::vector<Case>{{{}, 0.5, 0}, {{7}, 0.99, 7}, {{5, 1, 3}, 0.5, 3}, {{5, 1, 3}, 0.99, 5}, {{2, 4}, 0.5, 4}}) {
        EXPECT_EQ(app::percentileOf(c.lengths, c.p), c.expected) << c.lengths.size() << " frames at " << c.p;
    }
}

}  // namespace
