/*
 * Holds the running value animations and writes their current values to the targets once per
 * frame. Ending one only sets its done flag; frameUpdate drops the flagged entries after its loop,
 * so the list never shrinks while it is being walked.
 */
#include "engine/tween/tweensystem.h"

#include <algorithm>

#include "engine/animation/frameclock.h"
#include "engine/camera/camera.h"
#include "engine/objects/transform.h"

namespace engine {

// The old animation is ended before the new one is added; the other way round, killKind would end
// the new entry too. Kind and targetKey must therefore be set by the caller.
TweenHandle TweenSystem::start(std::shared_ptr<TweenEntry> entry) {
    killKind(entry->kind, entry->targetKey);
    entries_.push_back(std::move(entry));
    return TweenHandle(entries_.back());
}

void TweenSystem::killTarget(const void* targetKey) {
    for (auto& e : entries_)
        if (e->targetKey == targetKey) e->done = true;
}

void TweenSystem::killKind(TweenKind kind, const void* targetKey) {
    for (auto& e : entries_)
        if (e->kind == kind && e->targetKey == targetKey) e->done = true;
}

// Ended entries and those whose target is gone may still be in the list until the next
// frameUpdate, so both are left out.
int TweenSystem::runningCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->done && (e->kind == TweenKind::FieldOfView ? !e->camera.empty() : !e->transform.empty());
    }));
}

void TweenSystem::frameUpdate() {
    double now = FrameClock::gameTime();
    // By index: applying a value cannot start a tween today, but the list may grow.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Copying the pointer keeps the entry valid even if the list grows and moves its storage.
        std::shared_ptr<TweenEntry> e = entries_[i];
        if (e->done) continue;
        double elapsed = now - e->startTime;
        // With duration 2 and 0.5 elapsed, t is 0.25, which InQuad turns into 0.0625. A zero
        // duration counts as last at once, so it is never divided by.
        bool last = elapsed + FrameClock::kTolerance >= e->duration;
        float t = last ? 1.0f : static_cast<float>(elapsed / e->duration);
        // A false from apply means the target is gone, which ends the entry as well.
        if (!apply(*e, last ? 1.0f : applyEase(e->ease, t)) || last) e->done = true;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->done; }),
                   entries_.end());
}

// Animations whose target survives the unloading keep running.
void TweenSystem::sceneUnloading(Scene&) {
    // The old scene's objects are already destroyed; their tweens go with them.
    for (auto& e : entries_)
        if (e->kind == TweenKind::FieldOfView ? e->camera.empty() : e->transform.empty()) e->done = true;
}

bool TweenSystem::apply(TweenEntry& e, float t) {
    switch (e.kind) {
        case TweenKind::MoveLocal: {
            Transform* tr = e.transform.get();
            if (!tr) return false;
            // The end value is written directly, so interpolation rounding cannot leave the target
            // slightly off.
            tr->setLocalPosition(t >= 1.0f ? e.toVec : lerp(e.fromVec, e.toVec, t));
            return true;
        }
        case TweenKind::RotateLocal: {
            Transform* tr = e.transform.get();
            if (!tr) return false;
            // From 0 to 270 degrees about one axis, half way is -45 for Shortest but 135 for
            // Euler.
            if (t >= 1.0f) tr->setLocalRotation(e.toRot);
            else if (e.way == RotateWay::Shortest) tr->setLocalRotation(slerp(e.fromRot, e.toRot, t));
            else tr->setLocalRotation(Quat::euler(lerp(e.fromVec, e.toVec, t)));
            return true;
        }
        case TweenKind::FieldOfView: {
            Camera* c = e.camera.get();
            if (!c) return false;
            c->fieldOfView = t >= 1.0f ? e.toValue : e.fromValue + (e.toValue - e.fromValue) * t;
            return true;
        }
    }
    return false;
}

}  // namespace engine
