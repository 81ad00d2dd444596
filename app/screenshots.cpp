#include "app/screenshots.h"

#include <algorithm>
#include <ostream>

#include "engine/app/screencapture.h"

namespace app {

namespace {
// Frame ends are sums of 1/fps steps: a shot at 2.0 s must not wait a frame
// because 120 steps of 1/60 s add up to a hair under 2.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

double ScreenshotPlan::latestTime() const {
    double t = 0;
    for (const auto& r : requests_)
        if (r.seconds) t = std::max(t, *r.seconds);
    return t;
}

void ScreenshotPlan::beforeFrame(engine::Engine& eng, double frameEnd) {
    for (size_t i = 0; i < requests_.size(); ++i) {
        if (asked_[i] || !requests_[i].seconds || *requests_[i].seconds > frameEnd + kTimeTolerance) continue;
        eng.system<engine::ScreenCapture>().captureAtEndOfFrame(requests_[i].path);
        asked_[i] = true;
    }
}

void ScreenshotPlan::afterRun(engine::Engine& eng, std::ostream& err) {
    auto& capture = eng.system<engine::ScreenCapture>();
    for (size_t i = 0; i < requests_.size(); ++i) {
        if (asked_[i]) continue;
        if (requests_[i].seconds)
            err << "fps: the run ended before " << *requests_[i].seconds << " s; " << requests_[i].path
                << " shows the last frame\n";
        capture.captureAtEndOfFrame(requests_[i].path);
        asked_[i] = true;
    }
    if (capture.pendingCount() > 0) capture.endOfFrame();
}

bool ScreenshotPlan::allWritten(engine::Engine& eng) const {
    return eng.system<engine::ScreenCapture>().writtenCount() == static_cast<int>(requests_.size());
}

}  // namespace app
