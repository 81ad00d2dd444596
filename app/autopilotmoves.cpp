/*
 * Plans a walk as a list of path corners and steers along it: goTo fills the list, then step
 * passes the corners already reached and turns the way to the next one into stick axes. The list
 * and its index are the walk's whole state. Steering ignores height, so a corner on a slope counts
 * as reached by ground distance alone.
 */
#include "app/autopilotmoves.h"

#include <cmath>

#include "app/autopilotsight.h"
#include "engine/navigation/navigationsystem.h"

namespace app {

namespace {
using engine::Vec3;
// A corner closer than this is reached.
constexpr float kReached = 0.7f;
constexpr float kWanderNear = 8, kWanderFar = 30;
constexpr float kCoverNear = 3, kCoverFar = 9;
constexpr int kTries = 10;
// Where a standing player's eye and chest are above the ground.
constexpr float kEyeHeight = 1.6f;
constexpr float kSearch = 4;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

std::optional<Vec3> around(Vec3 from, float near, float far, engine::RandomSource& random) {
    const float angle = random.range(0.0f, 6.2831853f);
    const float d = random.range(near, far);
    return engine::NavigationSystem::current().samplePosition(from + Vec3{std::sin(angle) * d, 0, std::cos(angle) * d},
                                                              kSearch);
}
}  // namespace

// A body facing (0, 0, 1) has r = (1, 0, 0), so walking toward +x gives horizontal 1 and vertical
// 0. A direction or facing with no ground length leaves the stick centred, as it cannot be
// normalized.
StickAxes stickFor(Vec3 direction, Vec3 bodyForward) {
    Vec3 d = flat(direction), f = flat(bodyForward);
    if (d.magnitude() < 1e-4f || f.magnitude() < 1e-4f) return {};
    d = d.normalized();
    f = f.normalized();
    const Vec3 r{f.z, 0, -f.x};
    return {engine::dot(d, r), engine::dot(d, f)};
}

bool AutopilotMoves::goTo(Vec3 from, Vec3 goal) {
    engine::NavPath path = engine::NavigationSystem::current().calculatePath(from, goal);
    corners_.clear();
    next_ = 0;
    // The old corners are gone by now, so a failed plan also ends the previous walk.
    if (path.status == engine::NavPathStatus::Invalid || path.corners.empty()) return false;
    corners_ = std::move(path.corners);
    return true;
}

// Still answers after arrival, since step moves only the index.
std::optional<Vec3> AutopilotMoves::goal() const {
    if (corners_.empty()) return std::nullopt;
    return corners_.back();
}

std::optional<Vec3> AutopilotMoves::heading(Vec3 at) const {
    if (!walking()) return std::nullopt;
    return flat(corners_[next_] - at);
}

StickAxes AutopilotMoves::step(Vec3 at, Vec3 bodyForward) {
    while (next_ < corners_.size() && flat(corners_[next_] - at).magnitude() < kReached) ++next_;
    if (!walking()) return {};
    return stickFor(corners_[next_] - at, bodyForward);
}

std::optional<Vec3> AutopilotMoves::somewhere(Vec3 from, engine::RandomSource& random) {
    for (int i = 0; i < kTries; ++i)
        if (auto p = around(from, kWanderNear, kWanderFar, random)) return p;
    return std::nullopt;
}

std::optional<Vec3> AutopilotMoves::cover(Vec3 from, Vec3 enemyEye, engine::RandomSource& random) {
    for (int i = 0; i < kTries; ++i) {
        auto p = around(from, kCoverNear, kCoverFar, random);
        // With no target to excuse, whatever the line meets first hides the spot.
        if (p && !AutopilotSight::clearLine(enemyEye, *p + Vec3{0, kEyeHeight, 0}, nullptr, nullptr)) return p;
    }
    return std::nullopt;
}

}  // namespace app
