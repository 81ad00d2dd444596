#include "engine/loop/engine.h"

#include <algorithm>

#include "engine/controls/controlstate.h"
#include "engine/store/memorystore.h"

namespace engine {

namespace {
Engine* gRunning = nullptr;

const char* hookName(Engine::Hook h) {
    switch (h) {
        case Engine::kAwake: return "awake";
        case Engine::kOnEnable: return "onEnable";
        case Engine::kStart: return "start";
        case Engine::kFixedUpdate: return "fixedUpdate";
        case Engine::kUpdate: return "update";
        case Engine::kLateUpdate: return "lateUpdate";
        case Engine::kOnDisable: return "onDisable";
        case Engine::kOnDestroy: return "onDestroy";
        case Engine::kTrigger: return "trigger";
        case Engine::kSequence: return "sequence";
        case Engine::kInvoke: return "invoke";
        case Engine::kMessage: return "message";
    }
    return "hook";
}
}  // namespace

Engine* Engine::running() { return gRunning; }

Engine::Engine()
    : store_(std::make_unique<MemoryStore>()),
      controls_(std::make_unique<ControlState>()),
      sequences_([this](Component* c, std::exception_ptr err) {
          try {
              std::rethrow_exception(err);
          } catch (const std::exception& e) {
              reportError(c, kSequence, e.what());
          } catch (...) {
              reportError(c, kSequence, "unknown error");
          }
      }),
      scene_(std::make_unique<Scene>("", -1)) {
    previous_ = gRunning;
    gRunning = this;
}

Engine::~Engine() {
    // Sequences end before the components they belong to; objects go
    // next, while the facades still reach this engine.
    sequences_.clear();
    scene_.reset();
    systems_.clear();
    if (gRunning == this) gRunning = previous_;
}

void Engine::setStore(std::unique_ptr<KeyValueStore> s) {
    if (s) store_ = std::move(s);
}

void Engine::reportError(Component* c, Hook hook, const std::string& what) {
    if (c) {
        if (c->reportedHooks_ & hook) return;
        c->reportedHooks_ |= hook;
        log_.write(std::string(c->typeName()) + " on '" + c->object().name + "' (" + hookName(hook) + "): " + what,
                   true);
    } else {
        log_.write(std::string("(") + hookName(hook) + "): " + what, true);
    }
}

// ---- creation and activation ------------------------------------------------

void Engine::componentAttached(Component* c) {
    SceneObject& o = c->object();
    o.scene().components_.push_back(c);
    if (!o.activeInHierarchy()) return;
    if (buildDepth_ > 0) {
        c->pendingAwake_ = true;
        pendingAwake_.push_back(c);
        return;
    }
    activate(c);
}

void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    buildDepth_ = 0;
    // Awakes may create more objects; those wake in the same pass.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        c->pendingAwake_ = false;
        if (c->alive() && c->object().activeInHierarchy()) activate(c);
    }
    pendingAwake_.clear();
}

void Engine::applyOverrides(Component* c) {
    for (const auto& o : overrides_) {
        if (o.type != c->typeName()) continue;
        const FieldBinding* f = c->fields().find(o.field);
        if (!f) {
            reportError(c, kAwake, "no field '" + o.field + "' to set");
        } else if (!f->set(o.value)) {
            reportError(c, kAwake, "the value '" + o.value + "' does not fit the field '" + o.field + "'");
        }
    }
}

void Engine::awakeNow(Component* c) {
    c->awoken_ = true;
    applyOverrides(c);
    guard(c, kAwake, [c] { c->awake(); });
}

void Engine::activate(Component* c) {
    if (!c->alive()) return;
    if (buildDepth_ > 0 && !c->awoken_) {
        if (!c->pendingAwake_) {
            c->pendingAwake_ = true;
            pendingAwake_.push_back(c);
        }
        return;
    }
    if (!c->awoken_) awakeNow(c);
    if (c->alive() && c->enabled_ && !c->enabledCalled_ && c->object().activeInHierarchy()) {
        c->enabledCalled_ = true;
        guard(c, kOnEnable, [c] { c->onEnable(); });
    }
}

void Engine::deactivate(Component* c) {
    sequences_.stopAll(c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        guard(c, kOnDisable, [c] { c->onDisable(); });
    }
}

// ---- destroy ------------------------------------------------------------------

namespace {
void markTree(SceneObject& o, SequenceScheduler& seq) {
    o.life()->alive = false;
    for (const auto& c : o.components()) {
        c->life()->alive = false;
        seq.stopAll(c.get());
    }
    for (Transform* ch : o.transform().children()) markTree(ch->object(), seq);
}
}  // namespace

void Engine::markDestroyed(SceneObject* obj) {
    if (!obj || obj->pendingDestroy_) return;
    obj->pendingDestroy_ = true;
    markTree(*obj, sequences_);
    destroyPending_ = true;
}

void Engine::markDestroyed(Component* c) {
    if (!c || !c->alive()) return;
    c->life_->alive = false;
    sequences_.stopAll(c);
    destroyPending_ = true;
}

void Engine::destroyLater(SceneObject* obj, float delay) {
    if (!obj) return;
    timers_.push_back({obj, obj->life(), time_.time + delay});
}

namespace {
// onDisable then onDestroy for every component of a tree, children first.
void retireTree(SceneObject& o, Engine& e) {
    for (Transform* ch : o.transform().children()) retireTree(ch->object(), e);
    for (const auto& up : o.components()) {
        Component* c = up.get();
        e.deactivate(c);
    }
}
}  // namespace

void Engine::freeDestroyed() {
    if (!destroyPending_) return;
    destroyPending_ = false;
    Scene& s = *scene_;
    // Hooks first, on a snapshot: onDestroy may destroy more, which joins this pass.
    for (int pass = 0; pass < 8; ++pass) {
        bool again = false;
        std::vector<SceneObject*> roots;
        for (const auto& o : s.objects_)
            if (o->pendingDestroy_ && (!o->transform().parent() || !o->transform().parent()->object().pendingDestroy_))
                roots.push_back(o.get());
        std::vector<Component*> lone;
        for (Component* c : s.components_)
            if (!c->alive() && !c->object().isDestroyed()) lone.push_back(c);

        auto finalHooks = [this](Component* c) {
            deactivate(c);
            if (c->awoken_) guard(c, kOnDestroy, [c] { c->onDestroy(); });
        };
        for (SceneObject* r : roots) {
            std::vector<Component*> all;
            std::vector<SceneObject*> stack{r};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                for (const auto& c : o->components()) all.push_back(c.get());
                for (Transform* ch : o->transform().children()) stack.push_back(&ch->object());
            }
            for (Component* c : all) finalHooks(c);
        }
        for (Component* c : lone) finalHooks(c);

        // Now free: components list, lone components, then object trees.
        std::erase_if(s.components_, [](Component* c) { return !c->alive(); });
        for (const auto& o : s.objects_) {
            if (o->isDestroyed()) continue;
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
        }
        for (SceneObject* r : roots) r->transform().detachFromParent();
        std::erase_if(s.objects_, [](const std::unique_ptr<SceneObject>& o) { return o->isDestroyed(); });
        if (destroyPending_) {
            destroyPending_ = false;
            again = true;
        }
        if (!again) break;
    }
    (void)retireTree;
}

// ---- invokes -----------------------------------------------------------------

void Engine::addInvoke(Component* c, const std::string& op, float delay, float rate) {
    if (!c->operations().has(op)) {
        log_.write(std::string("Trying to Invoke method: ") + c->typeName() + "." + op + " couldn't be called.", true);
        return;
    }
    invokes_.push_back({c, c->life(), op, time_.time + delay, rate});
}

void Engine::cancelInvokes(const Component* c, const std::string* op) {
    for (auto& i : invokes_)
        if (i.owner == c && (!op || i.op == *op)) i.cancelled = true;
}

bool Engine::isInvoking(const Component* c, const std::string& op) const {
    for (const auto& i : invokes_)
        if (!i.cancelled && i.owner == c && i.op == op) return true;
    return false;
}

void Engine::runInvokesAndTimers() {
    constexpr double kTolerance = 1e-6;
    size_t n = invokes_.size();
    for (size_t k = 0; k < n; ++k) {
        Invoke& i = invokes_[k];
        auto l = i.life.lock();
        if (i.cancelled || !l || !l->alive) { i.cancelled = true; continue; }
        if (time_.time + kTolerance < i.due) continue;
        Component* c = i.owner;
        std::string op = i.op;
        if (i.rate >= 0) i.due += std::max(i.rate, 0.0001f);
        else i.cancelled = true;
        if (const Operation* f = c->operations().find(op)) {
            Operation call = *f;
            guard(c, kInvoke, [&] { call(Value{}); });
        }
    }
    std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled; });

    size_t m = timers_.size();
    for (size_t k = 0; k < m; ++k) {
        auto l = timers_[k].life.lock();
        if (!l || !l->alive) { timers_[k].obj = nullptr; continue; }
        if (time_.time + kTolerance >= timers_[k].due) {
            markDestroyed(timers_[k].obj);
            timers_[k].obj = nullptr;
        }
    }
    std::erase_if(timers_, [](const Timer& t) { return t.obj == nullptr; });
}

// ---- the frame ------------------------------------------------------------------

void Engine::runStarts() {
    size_t n = scene_->components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = scene_->components_[i];
        if (c->started_ || !c->alive() || !c->enabled_ || !c->awoken_ || !c->object().activeInHierarchy()) continue;
        c->started_ = true;
        guard(c, kStart, [c] { c->start(); });
    }
}

void Engine::runFixedSteps() {
    constexpr double kTolerance = 1e-7;
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + kTolerance >= time_.fixedDeltaTime && steps < 64) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        time_.fixedTime += time_.fixedDeltaTime;
        size_t n = scene_->components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = scene_->components_[i];
            if (!c->started_ || !c->alive() || !c->enabled_ || !c->object().activeInHierarchy()) continue;
            guard(c, kFixedUpdate, [c] { c->fixedUpdate(); });
        }
        for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->fixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::frame(double dt) {
    if (dt < 0) dt = 0;
    controls_->beginFrame(static_cast<float>(dt));

    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    double capped = std::min(dt, static_cast<double>(time_.maximumDeltaTime));
    time_.deltaTime = static_cast<float>(capped * time_.timeScale);
    time_.time += time_.deltaTime;
    sequences_.setClocks(time_.frameCount, time_.time, time_.realtimeSinceStartup);

    runStarts();
    runFixedSteps();
    runStarts();

    size_t n = scene_->components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = scene_->components_[i];
        if (!c->started_ || !c->alive() || !c->enabled_ || !c->object().activeInHierarchy()) continue;
        guard(c, kUpdate, [c] { c->update(); });
    }

    sequences_.tick();
    runInvokesAndTimers();
    for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->frameUpdate();

    n = scene_->components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = scene_->components_[i];
        if (!c->started_ || !c->alive() || !c->enabled_ || !c->object().activeInHierarchy()) continue;
        guard(c, kLateUpdate, [c] { c->lateUpdate(); });
    }

    for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->endOfFrame();
    sequences_.tickEndOfFrame();
    freeDestroyed();

    auto& pending = director_.pending();
    if (pending && director_.advance(time_.realtimeSinceStartup)) {
        SceneDirector::Pending p = *pending;
        pending.reset();
        performLoad(*p.entry);
        if (p.op) {
            p.op->progress = 1.0f;
            p.op->isDone = true;
        }
    }
}

// ---- scene loads -------------------------------------------------------------------

void Engine::performLoad(const SceneEntry& e) {
    // Everything not kept is destroyed, with its hooks, before the new scene is built.
    std::vector<std::unique_ptr<SceneObject>> kept;
    for (const auto& o : scene_->objects_)
        if (!o->isDestroyed() && !o->transform().parent() && o->kept_) continue;
        else if (!o->transform().parent()) markDestroyed(o.get());
    freeDestroyed();
    for (auto& sys : systems_) sys->sceneUnloading(*scene_);

    auto next = std::make_unique<Scene>(e.name, e.buildIndex);
    // Kept objects move over with their children and components, in their order.
    for (auto& o : scene_->objects_) {
        o->scene_ = next.get();
        next->objects_.push_back(std::move(o));
    }
    next->components_ = std::move(scene_->components_);
    scene_->objects_.clear();
    scene_->components_.clear();
    scene_ = std::move(next);
    time_.sceneStartTime = time_.time;

    log_.write("Loaded scene \"" + e.name + "\" (build index " + std::to_string(e.buildIndex) + ")", false);
    beginBuild();
    try {
        if (e.build) e.build(*scene_);
    } catch (const std::exception& ex) {
        log_.write("Building scene \"" + e.name + "\" failed: " + ex.what(), true);
    }
    endBuild();
    for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->sceneLoaded(*scene_);
}

void Engine::loadSceneNow(int buildIndex) {
    if (const SceneEntry* e = director_.entry(buildIndex)) performLoad(*e);
    else log_.write("Scene with build index " + std::to_string(buildIndex) + " is not in the build", true);
}

void Engine::loadSceneNow(const std::string& name) {
    if (const SceneEntry* e = director_.entry(name)) performLoad(*e);
    else log_.write("Scene \"" + name + "\" is not in the build", true);
}

}  // namespace engine
