/*
 * Runs the engine frame by frame and checks how real time turns into game time, frame deltas and
 * fixed steps. A small component records the clock from inside its callbacks, and the tests
 * compare those records with the frame rate and time scale they set. The clock is read through
 * static functions, so each test sets up its own TestGame before touching it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/time/time.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Notes the clocks each fixed step and each frame sees.
class ClockWatcher : public Component {
    FPS_COMPONENT(ClockWatcher)
public:
    int fixedSteps = 0;
    std::vector<float> fixedDeltas;
    std::vector<double> fixedTimes;
    std::vector<float> frameDeltas;
    void fixedUpdate() override {
        ++fixedSteps;
        // Inside a fixed step deltaTime() gives the step's length, 0.02, while update() below sees
        // the frame's own delta from the same function.
        fixedDeltas.push_back(Time::deltaTime());
        fixedTimes.push_back(Time::time());
    }
    void update() override { frameDeltas.push_back(Time::deltaTime()); }
};

}  // namespace

TEST(EngineTime, FiftyFixedStepsASecondWhateverTheFrameRate) {
    // At 30 fps a frame has to fit in more than one step on average, at 144 fps many frames have
    // none; two seconds give about 100 either way.
    for (double fps : {30.0, 60.0, 144.0}) {
        TestGame g(1, fps);
        auto* w = createObject("w")->addComponent<ClockWatcher>();
        g.runFor(2);
        // The first frame only starts the component; its steps begin with the second.
        EXPECT_NEAR(w->fixedSteps, 100, 2) << fps;
        for (float d : w->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
        for (size_t i = 1; i < w->fixedTimes.size(); ++i)
            EXPECT_NEAR(w->fixedTimes[i] - w->fixedTimes[i - 1], 0.02, 1e-6) << fps;
    }
}

TEST(EngineTime, TheTimeScaleSlowsGameTimeButNotRealTime) {
    TestGame g;
    auto* w = createObject("w")->addComponent<ClockWatcher>();
    // This frame still runs at full scale, which is where the 1/60 in the sums below comes from.
    // The following second at half scale adds 0.5 s of game time, or about 25 steps of 0.02 s.
    g.runFrames(1);
    Time::setTimeScale(0.5f);
    g.runFor(1);
    EXPECT_NEAR(Time::time(), 1.0 / 60 + 0.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0 / 60 + 1, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0 / 60 + 1, 1e-4);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
    EXPECT_NEAR(w->fixedSteps, 25, 1);

    // Frames go on at scale zero and update() sees a delta of 0, but no fixed step runs.
    Time::setTimeScale(0);
    int steps = w->fixedSteps;
    g.runFor(1);
    EXPECT_EQ(w->fixedSteps, steps);
    EXPECT_FLOAT_EQ(w->frameDeltas.back(), 0.0f);
    Time::setTimeScale(-3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST(EngineTime, AHitchIsSimulatedAsAtMostAThirdOfASecond) {
    TestGame g;
    // Game time advances by a third of a second only, while the real-time clock takes the full 2
    // s.
    g.engine().frame(2.0);
    EXPECT_NEAR(Time::time(), 1.0 / 3, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-9);
    EXPECT_EQ(Time::frameCount(), 1u);
    // A broken frame time counts as none.
    g.engine().frame(-1);
    g.engine().frame(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NEAR(Time::time(), 1.0 / 3, 1e-6);
    // Both broken frames still add to the frame count, though game time stands still.
    EXPECT_EQ(Time::frameCount(), 3u);
}
