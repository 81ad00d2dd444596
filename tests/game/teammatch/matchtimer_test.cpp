/*
 * Checks the match clock: a Timer ticks once a second of game time, writes the time left into the
 * match manager's TimerText and calls TimeOver once when it runs out. CountingSpawnManager stands
 * in as the shared manager and only records those calls. The fixture's begin() creates manager,
 * text and timer and runs the first frame; runTo() then advances to moments between ticks, where
 * the tests read the text and the timer's fields. The last test checks the text format alone, with
 * no game running.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/teammatch/spawnmanager.h"
#include "game/teammatch/timer.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// The clock alone: the manager runs no match flow of its own.
class CountingSpawnManager : public SpawnManager {
public:
    // Registers itself as the shared SpawnManager without running the base awake; begin() creates
    // it before the timer, so it is in place when the countdown starts.
    void awake() override { engine::Shared::set<SpawnManager>(this); }
    void start() override {}
    // Keeps the text as it stood during the call, which shows whether the clock was written before
    // the match was ended.
    void TimeOver() override {
        ++timeOvers;
        textAtTimeOver = TimerText ? TimerText->text : "";
    }
    int timeOvers = 0;
    std::string textAtTimeOver;
};

class MatchTimer : public ::testing::Test {
protected:
    // The timer begins in the first frame; times below count from that frame.
    void begin(float minutes, bool withMatch = true) {
        if (withMatch) {
            match = createObject("Match")->addComponent<CountingSpawnManager>();
            clock = createObject("Clock")->addComponent<Text>();
            // Not a clock reading, so a test that expects one passes only if the timer wrote it.
            clock->text = "scene text";
            match->TimerText = clock;
        }
        timer = createObject("Timer")->addComponent<Timer>();
        // Set before the first frame, because the timer takes its length when it begins there.
        timer->durationInMinutes = minutes;
        g.frame();
        startedAt = Time::time();
    }
    // Runs until `seconds` after the first frame (ticks fall on whole seconds,
    // so ask for half-seconds to read between them).
    void runTo(double seconds) {
        // The target counts from startedAt, not from now: runTo(1.5) after runTo(0.5) runs one
        // second more. A failed ASSERT leaves only this helper, and the test goes on.
        ASSERT_TRUE(g.runUntil([&] { return Time::time() >= startedAt + seconds; }, seconds + 1));
    }
    // Needs begin() with a match; without one clock stays null.
    std::string shown() const { return clock->text; }

    TestGame g{1, 20.0};
    CountingSpawnManager* match = nullptr;
    Text* clock = nullptr;
    Timer* timer = nullptr;
    double startedAt = 0;
};

}  // namespace

TEST_F(MatchTimer, ThreeMinutesCountDownToTimeOver) {
    begin(3);
    EXPECT_TRUE(timer->isCountingDown);
    struct Reading {
        double at;
        const char* text;
    };
    // The first second shows the full length instead of the seconds at -1.
    const std::vector<Reading> readings = {{0.5, "03:00"},  {1.5, "03:00"},  {2.5, "02:59"},   {60.5, "02:01"},
                                           {61.5, "02:00"}, {62.5, "01:59"}, {121.5, "01:00"}, {180.5, "00:01"}};
    // From the second tick on, tick n shows 180 - (n - 1) seconds: tick 61 gives 120, "02:00", and
    // tick 180 gives 1, "00:01".
    for (const Reading& r : readings) {
        runTo(r.at);
        EXPECT_EQ(shown(), r.text) << r.at << " s after the start";
    }
    EXPECT_EQ(match->timeOvers, 0);
    EXPECT_TRUE(timer->isCountingDown);

    // The first tick takes nothing off the shown time, so three minutes end at tick 181, not 180.
    runTo(181.5);
    EXPECT_EQ(match->timeOvers, 1);
    EXPECT_EQ(match->textAtTimeOver, "00:00");
    EXPECT_FALSE(timer->isCountingDown);

    runTo(190);  // no tick after the end
    EXPECT_EQ(match->timeOvers, 1);
    EXPECT_EQ(shown(), "00:00");
    EXPECT_EQ(g.log().errorCount(), 0);
}

TEST_F(MatchTimer, ZeroMinutesEndAtTheFirstTick) {
    begin(0);
    runTo(0.5);
    // Even a zero length waits for the tick at one second; nothing ends while the timer begins.
    EXPECT_EQ(match->timeOvers, 0);
    EXPECT_EQ(shown(), "00:00");
    runTo(1.5);
    EXPECT_EQ(match->timeOvers, 1);
    EXPECT_FALSE(timer->isCountingDown);
    runTo(5);
    EXPECT_EQ(match->timeOvers, 1);
}

TEST_F(MatchTimer, ASecondBeginWhileCountingChangesNothing) {
    begin(1);
    runTo(10.5);
    const float seconds = timer->SecRemaining;
    const float minutes = timer->minutesRemaining;
    // A different length, so that a restart would show in the remaining time.
    timer->durationInMinutes = 5;
    timer->Begin();
    EXPECT_EQ(timer->SecRemaining, seconds);
    EXPECT_EQ(timer->minutesRemaining, minutes);
    // One tick per second still, and the end stays where it was.
    runTo(11.5);
    // A second countdown running beside the first would take off 2 here.
    EXPECT_EQ(timer->SecRemaining, seconds - 1);
    runTo(60.5);
    EXPECT_EQ(match->timeOvers, 0);
    runTo(61.5);
    EXPECT_EQ(match->timeOvers, 1);
}

TEST_F(MatchTimer, PauseHoldsTheClock) {
    begin(1);
    runTo(5.5);
    const std::string before = shown();
    const float seconds = timer->SecRemaining;
    Time::setTimeScale(0);
    // Half the match's length, so a clock that ignored the time scale would plainly move.
    g.runFor(30);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(timer->SecRemaining, seconds);
    Time::setTimeScale(1);
    // Play stopped halfway between ticks, so one more second, from 5.5 to 6.5, holds exactly one
    // tick.
    g.runFor(1);
    EXPECT_EQ(timer->SecRemaining, seconds - 1);
    EXPECT_EQ(match->timeOvers, 0);
}

TEST_F(MatchTimer, WithoutAMatchManagerTheClockStillRunsOut) {
    begin(0, false);
    runTo(1.5);
    EXPECT_FALSE(timer->isCountingDown);
    EXPECT_EQ(g.log().errorCount(), 0);
}

// Neither ends the match at once as a paid loss.
TEST_F(MatchTimer, AMatchLengthThatIsNotANumberOrBelowZeroRunsTheDefaultLength) {
    // NaN compares false with everything, so a test for "below 0" alone would miss it; each case
    // has its own message.
    const struct {
        float minutes;
        const char* said;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(),
         "Timer: durationInMinutes is not a number of minutes; the match runs "
         "60 minutes"},
        {-5.0f, "Timer: durationInMinutes is below 0; the match runs 60 minutes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        g.log().clear();
        // Each case adds a new manager, clock and timer to the same game; the fixture's pointers
        // and startedAt then follow the newest.
        begin(c.minutes);
        EXPECT_EQ(timer->minutesRemaining, 60.0f);
        EXPECT_TRUE(g.log().contains(c.said));
        EXPECT_EQ(shown(), "60:00");
        // Past the first tick, where a length of zero would already have ended the match.
        runTo(1.5);
        EXPECT_EQ(match->timeOvers, 0);
    }
}

TEST(MatchTimerText, WholeNumbersWithTwoDigitsAndASign) {
    struct Case {
        float minutes, seconds;
        const char* text;
    };
    // The sign comes before the two digits, minutes above 99 take a third, and 60 seconds are not
    // carried into the minutes.
    for (const Case& c : std::vector<Case>{{3, 1, "03:01"},
                                           {0, 0, "00:00"},
                                           {2, 59, "02:59"},
                                           {3, -1, "03:-01"},
                                           {-1, 60, "-01:60"},
                                           {120, 5, "120:05"}})
        EXPECT_EQ(Timer::clockText(c.minutes, c.seconds), c.text) << c.minutes << ", " << c.seconds;
}
