/*
 * Sets up an engine with a given seed and a first scene without a build function, and turns
 * seconds into whole frames to play.
 */
#include "support/testgame.h"

#include "engine/app/application.h"

namespace testing_support {

TestGame::TestGame(unsigned long long seed, double fps) : dt_(1.0 / fps) {
    engine_.rand().reseed(seed);
    engine_.system<engine::Application>().temporaryCacheFolder = cache_.path().string();
    engine_.director().add(-1, "test", nullptr);
    engine_.loadSceneNow("test");
}

void TestGame::runFrames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void TestGame::runFor(double seconds) {
    // Rounds to the nearest frame: at 60 fps, 0.51 seconds is 30.6 and gives 31 frames.
    int n = static_cast<int>(seconds / dt_ + 0.5);
    runFrames(n);
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame.
bool TestGame::runUntil(const std::function<bool()>& pred, double maxSeconds) {
    int n = static_cast<int>(maxSeconds / dt_ + 0.5);
    for (int i = 0; i < n; ++i) {
        if (pred()) return true;
        frame();
    }
    return pred();
}

void TestGame::loadScene(int index, const std::string& name, std::function<void(engine::Scene&)> build) {
    engine_.director().add(index, name, std::move(build));
    engine_.loadSceneNow(name);
}

}  // namespace testing_support
