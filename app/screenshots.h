// The --screenshot requests of a run: each asks the engine's screen capture
// for the frame that ends at its time (or the last frame), and the run
// reports the ones that could not be written.
#pragma once
#include <iosfwd>
#include <vector>

#include "app/options.h"
#include "engine/loop/engine.h"

namespace app {

class ScreenshotPlan {
public:
    explicit ScreenshotPlan(std::vector<ScreenshotRequest> requests) : requests_(std::move(requests)) {}

    bool empty() const { return requests_.empty(); }
    // The latest time asked for (0 when every request is for the last frame).
    double latestTime() const;
    // Before the frame that ends at `frameEnd`: hands the capture the shots due by then.
    void beforeFrame(engine::Engine& eng, double frameEnd);
    // After the last frame: the shots still waiting show the final state.
    void afterRun(engine::Engine& eng, std::ostream& err);
    // True when every shot asked for was written.
    bool allWritten(engine::Engine& eng) const;

private:
    std::vector<ScreenshotRequest> requests_;
    std::vector<bool> asked_ = std::vector<bool>(requests_.size(), false);
};

}  // namespace app
