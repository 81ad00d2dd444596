#include "packages/enemyai/pathwalker.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quat.h"
#include "engine/math/saturating.h"
#include "engine/navigation/navmesh.h"
#include "engine/objects/component.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"
#include "engine/physics/charactermover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"
#include "packages/enemyai/enemylayers.h"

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

// What stopped the walker is looked for this far ahead of where it stood, at
// about chest height. When nothing there can be measured, a square of
// kBlockedRadius around that spot is taken instead.
constexpr float kBlockedAhead = 0.9f;
constexpr float kProbeHeight = 1.0f;
constexpr float kProbeRadius = 0.8f;
constexpr float kBlockedRadius = 1.0f;
// A route only counts as crossing blocked ground away from its own start,
// where the walker stands pressed against the obstacle.
constexpr float kBlockedStartSlack = 0.5f;
// Blocked ground stops this short of the walker however wide it would be.
constexpr float kBlockedClearance = 0.05f;
constexpr float kRouteSampleStep = 0.25f;
constexpr int kMostLegSamples = 4096;
// Props stay where they are; characters soon walk on.
constexpr double kBlockedMemory = 15.0;
constexpr double kBlockedByCharacterMemory = 3.0;
constexpr std::size_t kMaxBlocked = 8;

// Detour points are tried to both sides of the way that is shut, further and
// further out (the way round a blockage in a corridor or a gap lies there),
// and on rings growing outwards from the walker in random directions.
constexpr int kSideTries = 5;
constexpr float kSideStep = 3.0f;
constexpr float kSideBack = 1.0f;
constexpr int kDetourTries = 6;
constexpr float kDetourNear = 3.0f;
constexpr float kDetourStep = 2.0f;
constexpr float kDetourSnap = 2.0f;
constexpr float kDetourTimeout = 5.0f;
constexpr float kBackOff = 2.0f;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float flatDistance(Vec3 a, Vec3 b) { return flat(a - b).magnitude(); }

float routeLength(Vec3 start, const std::vector<Vec3>& corners) {
    float length = 0;
    for (const Vec3& c : corners) {
        length += flatDistance(start, c);
        start = c;
    }
    return length;
}

// Horizontal distance from `p` to a box on the floor plane; 0 inside it.
float flatDistanceToBox(Vec3 p, const engine::Bounds& b) {
    float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
    return std::sqrt(dx * dx + dz * dz);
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

void PathWalker::setBody(const engine::Transform* body, float radius) {
    body_ = body;
    bodyRadius_ = radius;
}

void PathWalker::giveUp(Vec3 position) {
    ++givenUp_;
    forgetOldBlocks();
    for (const Blocked& b : whatBlocks(position)) {
        if (blocked_.size() >= kMaxBlocked) blocked_.erase(blocked_.begin());
        blocked_.push_back(b);
    }
    detour_ = findDetour(position);
    detourLeft_ = kDetourTimeout;
    plan(position, false);
}

// The ground covered by what stands in the way, widened by the walker's
// radius so that a gap it cannot fit through counts as shut. Only things the
// mesh leaves out are measured (bodies moved by physics, characters): the
// mesh already routes round static scenery, and a rotated wall's box would
// shut far more than the wall.
std::vector<PathWalker::Blocked> PathWalker::whatBlocks(Vec3 position) const {
    Vec3 spot = position + heading(position) * kBlockedAhead;
    double now = engine::Time::time();
    std::vector<Blocked> found;
    if (body_) {
        for (engine::Collider* c :
             engine::Physics::overlapSphere(spot + Vec3::up() * kProbeHeight, kProbeRadius, EnemyLayers::shotMask())) {
            if (c->transform().isChildOf(body_)) continue;
            bool character = c->getComponentInParent<engine::CharacterMover>() != nullptr;
            if (!character && !c->attachedRigidbody()) continue;
            engine::Bounds box = c->bounds();
            float gap = flatDistanceToBox(position, box);
            if (gap <= 0) continue;  // standing on it
            // Never so wide that the walker's own spot is inside: every route would start blocked.
            float widen = std::clamp(gap - kBlockedClearance, 0.0f, bodyRadius_);
            found.push_back({box.min.x - widen, box.min.z - widen, box.max.x + widen, box.max.z + widen,
                             now + (character ? kBlockedByCharacterMemory : kBlockedMemory)});
        }
    }
    if (found.empty())
        found.push_back({spot.x - kBlockedRadius, spot.z - kBlockedRadius, spot.x + kBlockedRadius,
                         spot.z + kBlockedRadius, now + kBlockedMemory});
    return found;
}

// Of the points tried around the walker, the one with the shortest way on to
// the goal: a detour that leads away first costs seconds.
std::optional<Vec3> PathWalker::findDetour(Vec3 position) {
    forgetOldBlocks();
    std::optional<Vec3> best;
    float bestLength = 0;
    std::optional<Vec3> elsewhere;  // somewhere reachable, if nothing leads round
    Vec3 ahead = heading(position);
    Vec3 side = cross(Vec3::up(), ahead);
    std::vector<Vec3> candidates;
    for (int i = 1; i <= kSideTries; ++i)
        for (float sign : {1.0f, -1.0f})
            candidates.push_back(position - ahead * kSideBack + side * (sign * kSideStep * static_cast<float>(i)));
    for (int i = 0; i < kDetourTries; ++i) {
        float angle = engine::Rand::range(0.0f, 360.0f) * engine::kDeg2Rad;
        float radius = kDetourNear + kDetourStep * static_cast<float>(i);
        candidates.push_back(position + Vec3{std::sin(angle), 0, std::cos(angle)} * radius);
    }
    for (const Vec3& candidate : candidates) {
        std::optional<Vec3> point = engine::NavMesh::samplePosition(candidate, kDetourSnap);
        if (!point) continue;
        engine::NavPath there = engine::NavMesh::calculatePath(position, *point);
        if (there.status != engine::NavPathStatus::Complete || crossesBlocked(there.corners, position)) continue;
        if (!elsewhere) elsewhere = point;
        engine::NavPath onward = engine::NavMesh::calculatePath(*point, goal_);
        if (onward.status == engine::NavPathStatus::Invalid || crossesBlocked(onward.corners, *point)) continue;
        float length = routeLength(position, there.corners) + routeLength(*point, onward.corners);
        if (!best || length < bestLength) {
            best = point;
            bestLength = length;
        }
    }
    if (best) return best;
    if (elsewhere) return elsewhere;
    if (!engine::NavMesh::hasMesh()) return position - heading(position) * kBackOff;
    return std::nullopt;
}

bool PathWalker::crossesBlocked(const std::vector<Vec3>& corners, Vec3 start) const {
    double now = engine::Time::time();
    auto blockedAt = [&](Vec3 p) {
        return std::any_of(blocked_.begin(), blocked_.end(),
                           [&](const Blocked& b) { return b.until >= now && b.covers(p); });
    };
    if (std::none_of(blocked_.begin(), blocked_.end(), [now](const Blocked& b) { return b.until >= now; }))
        return false;
    Vec3 from = start;
    float walked = 0;
    for (const Vec3& c : corners) {
        Vec3 leg = flat(c - from);
        float length = leg.magnitude();
        // A leg of unknown length (a point at infinity) cannot be sampled; a
        // very long one is sampled more sparsely rather than without end.
        if (!std::isfinite(length)) {
            from = c;
            continue;
        }
        const int steps = std::min(engine::saturatingCeil(length / kRouteSampleStep), kMostLegSamples);
        for (int i = 0; i <= steps; ++i) {
            float along = steps > 0 ? length * static_cast<float>(i) / static_cast<float>(steps) : 0.0f;
            if (walked + along <= kBlockedStartSlack) continue;
            if (blockedAt(from + leg * (length > 0 ? along / length : 0.0f))) return true;
        }
        walked += length;
        from = c;
    }
    return false;
}

void PathWalker::forgetOldBlocks() {
    double now = engine::Time::time();
    blocked_.erase(std::remove_if(blocked_.begin(), blocked_.end(), [now](const Blocked& b) { return b.until < now; }),
                   blocked_.end());
}

}  // namespace enemyai
