/*
 * Keeps the list of scenes and at most one pending load, and tells when that load is due. A load
 * call looks up its entry and hands it to request, which stores it in pending_ without building
 * anything. advance then reports when to swap, but leaves pending_ set, so its caller must clear
 * it through pending(). Scenes forwards to the running engine and returns an empty or default
 * result when none runs.
 */
#include "engine/scenes/scenedirector.h"

#include <algorithm>

#include "engine/loop/engine.h"

namespace engine {

void SceneDirector::add(int buildIndex, const std::string& name, std::function<void(Scene&)> build) {
    // Only names are unique. Two names may share a build index, and lookup by index then finds the
    // one earlier in the list; replacing an entry keeps its position.
    for (auto& e : entries_)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.build = std::move(build);
            return;
        }
    entries_.push_back({buildIndex, name, std::move(build)});
}

// The pointer leads into entries_, so use it before the next add, which may move the entries.
const SceneEntry* SceneDirector::entry(int buildIndex) const {
    for (const auto& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

const SceneEntry* SceneDirector::entry(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::shared_ptr<LoadOperation> SceneDirector::request(const SceneEntry* e, bool background) {
    auto op = background ? std::make_shared<LoadOperation>() : nullptr;
    Engine* eng = Engine::running();
    // advance measures elapsed time from this value, so it must be given the same real-time clock.
    double now = eng ? eng->time().realtimeSinceStartup : 0.0;
    // A later request replaces an earlier one that has not happened yet; the
    // earlier operation then never completes, as its scene never comes.
    pending_ = Pending{*e, op, now};
    return op;
}

void SceneDirector::loadScene(int buildIndex) {
    if (const SceneEntry* e = entry(buildIndex)) request(e, false);
    else Log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
}

void SceneDirector::loadScene(const std::string& name) {
    if (const SceneEntry* e = entry(name)) request(e, false);
    else Log::error("Scene \"" + name + "\" is not in the build");
}

std::shared_ptr<LoadOperation> SceneDirector::loadSceneAsync(const std::string& name) {
    if (const SceneEntry* e = entry(name)) return request(e, true);
    Log::error("Scene \"" + name + "\" is not in the build");
    // A fresh operation tied to no load: callers get a non-null pointer, but its progress stays 0
    // and isDone false. An earlier pending load is left untouched.
    return std::make_shared<LoadOperation>();
}

std::shared_ptr<LoadOperation> SceneDirector::loadSceneAsync(int buildIndex) {
    if (const SceneEntry* e = entry(buildIndex)) return request(e, true);
    Log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return std::make_shared<LoadOperation>();
}

bool SceneDirector::advance(double realTime) {
    if (!pending_) return false;
    if (!pending_->op) return true;
    // Progress reaches 0.9 while loading, 1 once the scene has replaced the old one.
    double span = std::max(0.0, static_cast<double>(backgroundLoadSeconds));
    // With a span of 0.5 and a start at 10.0, time 10.25 gives t = 0.5 and progress 0.45; at 10.5
    // the swap is due. A zero or negative duration is due at once, without dividing by zero.
    double t = span > 0 ? (realTime - pending_->startedAt) / span : 1.0;
    pending_->op->progress = static_cast<float>(std::clamp(t, 0.0, 1.0) * 0.9);
    // The small tolerance keeps rounding in the division from delaying a finished load by another
    // call.
    return t >= 1.0 - 1e-9;
}

void Scenes::load(int buildIndex) {
    if (Engine* e = Engine::running()) e->director().loadScene(buildIndex);
}
void Scenes::load(const std::string& name) {
    if (Engine* e = Engine::running()) e->director().loadScene(name);
}
std::shared_ptr<LoadOperation> Scenes::loadAsync(const std::string& name) {
    Engine* e = Engine::running();
    return e ? e->director().loadSceneAsync(name) : std::make_shared<LoadOperation>();
}
std::shared_ptr<LoadOperation> Scenes::loadAsync(int buildIndex) {
    Engine* e = Engine::running();
    return e ? e->director().loadSceneAsync(buildIndex) : std::make_shared<LoadOperation>();
}
std::string Scenes::activeName() {
    Engine* e = Engine::running();
    return e ? e->scene().name() : std::string();
}
int Scenes::activeIndex() {
    Engine* e = Engine::running();
    return e ? e->scene().buildIndex() : -1;
}
Scene* Scenes::active() {
    Engine* e = Engine::running();
    // The scene is still the engine's; don't keep this pointer across a load, which replaces the
    // active scene.
    return e ? &e->scene() : nullptr;
}

}  // namespace engine
