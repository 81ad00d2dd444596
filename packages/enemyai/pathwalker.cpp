#include "packages/enemyai/pathwalker.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quat.h"
#include "engine/navigation/navmesh.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"

namespace enemyai {

using engine::Vec3;

namespace {

// Re-planning: on a timer, or sooner when the goal has moved this far.
constexpr float kReplanInterval = 0.5f;
constexpr float kMinReplanInterval = 0.2f;
constexpr float kReplanDistance = 1.0f;
// A corner this close (horizontally) counts as reached.
constexpr float kCornerReach = 0.3f;

// Stuck: over a window of walking, less than this share of the asked distance was made.
constexpr float kStuckWindow = 1.0f;
constexpr float kStuckShare = 0.3f;

// The blocked spot lies this far ahead of where the walker stood, and a
// route that passes within the radius of it (away from its own start) goes
// through it.
constexpr float kBlockedAhead = 0.9f;
constexpr float kBlockedRadius = 1.0f;
constexpr float kBlockedStartSlack = 0.5f;
constexpr double kBlockedMemory = 15.0;
constexpr std::size_t kMaxBlocked = 4;

// Detour points are tried on rings growing outwards from the walker.
constexpr int kDetourTries = 12;
constexpr float kDetourNear = 3.0f;
constexpr float kDetourStep = 1.0f;
constexpr float kDetourSnap = 2.0f;
constexpr float kDetourTimeout = 5.0f;
constexpr float kBackOff = 2.0f;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float flatDistance(Vec3 a, Vec3 b) { return flat(a - b).magnitude(); }

Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = flat(b - a);
    float len2 = ab.sqrMagnitude();
    if (len2 < 1e-8f) return flat(a);
    float t = std::clamp(dot(flat(p - a), ab) / len2, 0.0f, 1.0f);
    return flat(a) + ab * t;
}

}  // namespace

Vec3 PathWalker::steer(Vec3 position, Vec3 goal, float speed, float dt) {
    speed_ = speed;
    sincePlan_ += dt;
    if (detour_) {
        detourLeft_ -= dt;
        if (detourLeft_ <= 0) {
            detour_.reset();
            planned_ = false;
        }
    }
    bool goalMoved = flatDistance(goal, goal_) > kReplanDistance && sincePlan_ >= kMinReplanInterval;
    if (!planned_ || goalMoved || sincePlan_ >= kReplanInterval) {
        goal_ = goal;
        plan(position, true);
    }

    while (corner_ < corners_.size() && flatDistance(position, corners_[corner_]) < kCornerReach) ++corner_;
    if (corner_ >= corners_.size() && detour_) {
        detour_.reset();
        plan(position, true);
        while (corner_ < corners_.size() && flatDistance(position, corners_[corner_]) < kCornerReach) ++corner_;
    }
    if (corner_ >= corners_.size()) {
        arrived_ = true;
        walking_ = false;
        return {};
    }
    arrived_ = false;
    walking_ = true;
    lastHeading_ = flat(corners_[corner_] - position).normalized();
    return lastHeading_ * speed;
}

void PathWalker::moved(Vec3 position, float dt) {
    if (!walking_) {
        restartWindow(position);
        return;
    }
    walking_ = false;
    windowTime_ += dt;
    windowWanted_ += speed_ * dt;
    if (windowTime_ < kStuckWindow) return;
    bool stuck = flatDistance(position, windowStart_) < kStuckShare * windowWanted_;
    restartWindow(position);
    if (stuck) giveUp(position);
}

void PathWalker::stop() {
    walking_ = false;
    arrived_ = false;
    windowTime_ = 0;
    windowWanted_ = 0;
    planned_ = false;
}

void PathWalker::restartWindow(Vec3 position) {
    windowStart_ = position;
    windowTime_ = 0;
    windowWanted_ = 0;
}

Vec3 PathWalker::heading(Vec3 position) const {
    if (corner_ < corners_.size()) {
        Vec3 h = flat(corners_[corner_] - position).normalized();
        if (h != Vec3{}) return h;
    }
    return lastHeading_;
}

void PathWalker::plan(Vec3 position, bool avoidBlocked) {
    planned_ = true;
    sincePlan_ = 0;
    corner_ = 0;
    Vec3 to = detour_ ? *detour_ : goal_;
    engine::NavPath path = engine::NavMesh::calculatePath(position, to);
    if (path.status == engine::NavPathStatus::Invalid || path.corners.empty()) corners_ = {to};
    else corners_ = std::move(path.corners);

    if (avoidBlocked && !detour_ && crossesBlocked(corners_, position)) {
        if (auto d = findDetour(position)) {
            detour_ = d;
            detourLeft_ = kDetourTimeout;
            plan(position, false);
        }
    }
}

void PathWalker::giveUp(Vec3 position) {
    ++givenUp_;
    forgetOldBlocks();
    if (blocked_.size() >= kMaxBlocked) blocked_.erase(blocked_.begin());
    blocked_.push_back({position + heading(position) * kBlockedAhead, engine::Time::time() + kBlockedMemory});
    detour_ = findDetour(position);
    detourLeft_ = kDetourTimeout;
    plan(position, false);
}

std::optional<Vec3> PathWalker::findDetour(Vec3 position) {
    forgetOldBlocks();
    std::optional<Vec3> elsewhere;  // somewhere reachable, if nothing leads round
    for (int i = 0; i < kDetourTries; ++i) {
        float angle = engine::Rand::range(0.0f, 360.0f) * engine::kDeg2Rad;
        float radius = kDetourNear + kDetourStep * static_cast<float>(i);
        Vec3 candidate = position + Vec3{std::sin(angle), 0, std::cos(angle)} * radius;
        std::optional<Vec3> point = engine::NavMesh::samplePosition(candidate, kDetourSnap);
        if (!point) continue;
        engine::NavPath there = engine::NavMesh::calculatePath(position, *point);
        if (there.status != engine::NavPathStatus::Complete || crossesBlocked(there.corners, position)) continue;
        if (!elsewhere) elsewhere = point;
        engine::NavPath onward = engine::NavMesh::calculatePath(*point, goal_);
        if (onward.status == engine::NavPathStatus::Invalid || crossesBlocked(onward.corners, *point)) continue;
        return point;
    }
    if (elsewhere) return elsewhere;
    if (!engine::NavMesh::hasMesh()) return position - heading(position) * kBackOff;
    return std::nullopt;
}

bool PathWalker::crossesBlocked(const std::vector<Vec3>& corners, Vec3 start) const {
    double now = engine::Time::time();
    for (const Blocked& b : blocked_) {
        if (b.until < now) continue;
        Vec3 from = start;
        for (const Vec3& c : corners) {
            Vec3 q = closestOnSegment(from, c, b.point);
            if (flatDistance(q, b.point) < kBlockedRadius && flatDistance(q, start) > kBlockedStartSlack) return true;
            from = c;
        }
    }
    return false;
}

void PathWalker::forgetOldBlocks() {
    double now = engine::Time::time();
    blocked_.erase(std::remove_if(blocked_.begin(), blocked_.end(), [now](const Blocked& b) { return b.until < now; }),
                   blocked_.end());
}

}  // namespace enemyai
