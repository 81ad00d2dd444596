// The test harness: a fresh engine with the memory store, scripted controls,
// a fixed frame time, a seed and a captured log.
#pragma once
#include <functional>
#include <string>

#include "engine/controls/controlstate.h"
#include "engine/loop/engine.h"
#include "engine/objects/template.h"
#include "support/scratchfolder.h"

namespace testing_support {

class TestGame {
public:
    explicit TestGame(unsigned long long seed = 1, double fps = 60.0);

    engine::Engine& engine() { return engine_; }
    engine::Scene& scene() { return engine_.scene(); }
    engine::LogSink& log() { return engine_.log(); }

    void frame() { engine_.frame(dt_); }
    void runFrames(int n);
    void runFor(double seconds);
    // Runs frames until `pred` holds or `maxSeconds` of frames have run; true if it held.
    bool runUntil(const std::function<bool()>& pred, double maxSeconds);
    double frameTime() const { return dt_; }

    void hold(const std::string& name) { engine_.controls().scripted().hold(name); }
    void release(const std::string& name) { engine_.controls().scripted().release(name); }
    void press(const std::string& name) { engine_.controls().scripted().press(name); }
    void axis(const std::string& name, float v) { engine_.controls().scripted().setAxis(name, v); }

    // Registers a scene under an index and name and loads it now.
    void loadScene(int index, const std::string& name, std::function<void(engine::Scene&)> build);

private:
    // The temporary-cache folder of this game alone: the default one is shared
    // by every process on the machine.
    ScratchFolder cache_{"cache"};
    engine::Engine engine_;
    double dt_;
};

}  // namespace testing_support
