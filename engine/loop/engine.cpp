#include "engine/loop/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/controls/controlstate.h"
#include "engine/navigation/navigationsystem.h"
#include "engine/store/memorystore.h"

namespace engine {

namespace {
Engine* gRunning = nullptr;

// Every engine alive, newest last: when one goes, the newest of the others
// runs again, whatever order tests tear them down in.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> all;
    return all;
}

// Makes an engine the running one for a scope (its frame, its teardown), so
// facades called from its hooks reach it even while another engine is newer.
class RunningScope {
public:
    // The previous engine is remembered, so scopes can nest, and it returns even when an exception
    // leaves the scope.
    explicit RunningScope(Engine* e) : outer_(gRunning) { gRunning = e; }
    ~RunningScope() { gRunning = outer_; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    Engine* outer_;
};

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

// For callers that cannot fall back to a neutral value; `what` opens the message of the exception.
Engine& Engine::require(const std::string& what) {
    if (!gRunning) throw std::logic_error(what + " used with no running engine");
    return *gRunning;
}

Engine::Engine()
    : store_(std::make_unique<MemoryStore>()),
      controls_(std::make_unique<ControlState>()),
      sequences_([this](Component* c, std::exception_ptr err) {
          try {
              std::rethrow_exception(std::move(err));
          } catch (const std::exception& e) {
              reportError(c, kSequence, e.what());
          } catch (...) {
              reportError(c, kSequence, "unknown error");
          }
      }),
      scene_(std::make_unique<Scene>("", -1, *this)) {
    liveEngines().push_back(this);
    gRunning = this;
    // There from the start so that it hears every scene load and bakes the
    // scene's mesh then, not in the frame of the first path search.
    system<NavigationSystem>();
}

Engine::~Engine() {
    {
        // Sequences end before the components they belong to; objects go
        // next, while the facades still reach this engine.
        RunningScope scope(this);
        sequences_.clear();
        scene_.reset();
        systems_.clear();
    }
    auto& all = liveEngines();
    std::erase(all, this);
    // The scope above has already put back whichever engine ran before. With A, B and C alive and
    // C running, destroying A leaves C in place, while destroying C hands over to B.
    if (gRunning == this) gRunning = all.empty() ? nullptr : all.back();
}

void Engine::setStore(std::unique_ptr<KeyValueStore> s) {
    // A null store is ignored, so the current one stays in use.
    if (s) store_ = std::move(s);
}

void Engine::reportError(Component* c, Hook hook, const std::string& what) {
    if (c) {
        // reportedHooks_ is a bit mask of hooks, so a component that fails in update every frame
        // is logged once, while its first failure in another hook still gets a line. Errors
        // without a component are logged every time.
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
    for (auto& pass : o.scene().passes_) pass.push_back(c);
    if (buildDepth_ > 0) {
        // The builder sets scene values after adding the component; outside
        // values go over them when the build ends, on inactive objects too.
        built_.push_back(c);
        if (o.activeInHierarchy()) {
            c->pendingAwake_ = true;
            pendingAwake_.push_back(c);
        }
        return;
    }
    applyOverrides(c);
    if (o.activeInHierarchy()) activate(c);
}

void Engine::endBuild() {
    // Builds can nest; only the outermost end applies overrides and wakes components.
    if (--buildDepth_ > 0) return;
    buildDepth_ = 0;
    // Both lists are moved to locals before any hook runs, because an awake that starts another
    // build fills the members again while these loops are running.
    std::vector<Component*> made = std::move(built_);
    built_.clear();
    for (Component* c : made)
        if (c->alive()) applyOverrides(c);
    // An awake may build more; that build wakes its own batch before this one goes on.
    std::vector<Component*> batch = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Component* c : batch) {
        c->pendingAwake_ = false;
        // Checked again for each component, since an earlier awake in this batch may have
        // destroyed it or switched its object off.
        if (c->alive() && c->object().activeInHierarchy()) activate(c);
    }
}

void Engine::reportOverride(const FieldOverride& o, const std::string& problem) {
    // Once per override, not once per component it meets.
    std::string key = o.type + "." + o.field + "=" + o.value;
    if (!reportedOverrides_.insert(key).second) return;
    log_.write(o.type + "." + o.field + ": " + problem, true);
}

void Engine::applyOverrides(Component* c) {
    for (auto& o : overrides_) {
        if (o.type != c->typeName()) continue;
        o.met = true;
        const std::optional<Field> f = c->fields().find(o.field);
        if (!f) reportOverride(o, "there is no field '" + o.field + "' to set");
        else if (!f->set(o.value)) reportOverride(o, "the value '" + o.value + "' does not fit the field");
    }
}

void Engine::waitToStart(Component* c) {
    if (c->started_ || c->waitsToStart_) return;
    c->waitsToStart_ = true;
    waitingStart_.push_back(c);
}

void Engine::awakeNow(Component* c) {
    c->awoken_ = true;
    waitToStart(c);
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
    else waitToStart(c);
    if (c->alive() && c->enabled_ && !c->enabledCalled_ && c->object().activeInHierarchy()) {
        c->enabledCalled_ = true;
        guard(c, kOnEnable, [c] { c->onEnable(); });
    }
}

void Engine::deactivate(Component* c) {
    // Sequences stop even if onEnable never ran; onDisable is called only to answer an earlier
    // onEnable.
    sequences_.stopAll(c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        guard(c, kOnDisable, [c] { c->onDisable(); });
    }
}

// ---- destroy ------------------------------------------------------------------

namespace {
// Hooks and references stop at once for the whole tree, and its sequences end.
// Children made under it later (by a hook) join it here when marked again.
void markTree(SceneObject& o, SequenceScheduler& seq) {
    o.life()->alive = false;
    for (const auto& c : o.components()) {
        if (c->alive()) seq.stopAll(c.get());
        c->life()->alive = false;
    }
    for (Transform* ch : o.transform().children()) markTree(ch->object(), seq);
}
}  // namespace

void Engine::markDestroyed(SceneObject* obj) {
    // pendingDestroy_ is set only on the object passed in, while markTree ends the life of
    // everything below it. A child destroyed along with its parent can therefore still be marked
    // itself.
    if (!obj || obj->pendingDestroy_) return;
    obj->pendingDestroy_ = true;
    markTree(*obj, sequences_);
    destroyPending_ = true;
}

void Engine::markDestroyed(Component* c) {
    if (!c || !c->alive()) return;
    sequences_.stopAll(c);
    // Ending the life token stops further hooks at once, but the memory stays until freeDestroyed.
    c->life_->alive = false;
    destroyPending_ = true;
}

void Engine::destroyLater(SceneObject* obj, float delay) {
    if (!obj) return;
    // Due in game time, so a time scale of 0 holds the timer. The life token tells later whether
    // the object still exists without touching its address.
    timers_.push_back({obj, obj->life(), time_.time + delay});
}

void Engine::runFinalHooks() {
    Scene& s = *scene_;
    // onDisable / onDestroy may destroy more (or make children under a dying
    // parent); each round takes what the last one added, until nothing is left
    // without its hooks. A component gets its final hooks once.
    constexpr int kMaxRounds = 64;
    for (int round = 0; round < kMaxRounds; ++round) {
        for (const auto& o : s.objects_)
            if (o->pendingDestroy_) markTree(*o, sequences_);
        // Collected before any hook is called, because a hook may attach components and so
        // reallocate the list being walked.
        std::vector<Component*> due;
        for (Component* c : s.components_)
            if (!c->alive() && !c->retired_) due.push_back(c);
        if (due.empty()) break;
        for (Component* c : due) {
            // Set first, so the next round does not pick the component up again.
            c->retired_ = true;
            deactivate(c);
            // A component that never awoke gets no onDestroy, so that hook can rely on awake
            // having been called.
            if (c->awoken_) guard(c, kOnDestroy, [c] { c->onDestroy(); });
        }
    }
}

void Engine::freeDestroyed() {
    if (!destroyPending_) return;
    runFinalHooks();
    destroyPending_ = false;
    Scene& s = *scene_;
    std::erase_if(s.components_, [](Component* c) { return !c->alive(); });
    for (auto& pass : s.passes_) std::erase_if(pass, [](Component* c) { return !c->alive(); });
    std::erase_if(waitingStart_, [](Component* c) { return !c->alive(); });
    std::erase_if(s.written_, [](Transform* t) { return t->object().isDestroyed(); });
    for (const auto& o : s.objects_) {
        if (o->isDestroyed()) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
    }
    // A dead object under a living parent leaves it; dead subtrees go whole.
    for (const auto& o : s.objects_) {
        Transform* p = o->transform().parent();
        if (o->isDestroyed() && p && !p->object().isDestroyed()) o->transform().detachFromParent();
    }
    std::erase_if(s.objects_, [](const std::unique_ptr<SceneObject>& o) { return o->isDestroyed(); });
}

// ---- invokes -----------------------------------------------------------------

void Engine::addInvoke(Component* c, const std::string& op, float delay, float rate) {
    if (!c->operations().has(op)) {
        log_.write(std::string("Invoke: ") + c->typeName() + " on '" + c->object().name + "' has no operation '" + op +
                       "'",
                   true);
        return;
    }
    // A negative rate means a single call. At time 10 with delay 2 and rate 0.5 the calls fall due
    // at 12, 12.5, 13 and so on.
    invokes_.push_back({c, c->life(), op, time_.time + delay, rate});
}

namespace {
// By life token, not address: a new component can sit where a freed one was.
bool ownedBy(const std::weak_ptr<LifeToken>& life, const Component* c) {
    auto l = life.lock();
    return l && l == c->life() && l->alive;
}
}  // namespace

void Engine::cancelInvokes(const Component* c, const std::string* op) {
    // Only flagged, not erased: an operation may cancel invokes while runInvokesAndTimers is
    // walking this vector by index. A null `op` cancels all of the component's invokes.
    for (auto& i : invokes_)
        if (ownedBy(i.life, c) && (!op || i.op == *op)) i.cancelled = true;
}

bool Engine::isInvoking(const Component* c, const std::string& op) const {
    for (const auto& i : invokes_)
        if (!i.cancelled && ownedBy(i.life, c) && i.op == op) return true;
    return false;
}

void Engine::runInvokesAndTimers() {
    constexpr double kTolerance = 1e-6;
    // The count is taken once, so an invoke added by an operation waits for the next frame even
    // with no delay.
    size_t n = invokes_.size();
    for (size_t k = 0; k < n; ++k) {
        Invoke& i = invokes_[k];
        auto l = i.life.lock();
        if (i.cancelled || !l || !l->alive) {
            i.cancelled = true;
            continue;
        }
        if (time_.time + kTolerance < i.due) continue;
        // Owner and name are copied, and the entry is updated before the call: an operation that
        // adds an invoke can reallocate the vector and leave `i` dangling.
        Component* c = i.owner;
        std::string op = i.op;
        // Counting on from the due time avoids drift: due at 12 with rate 0.5 and run at 12.016,
        // the next is 12.5, not 12.516. Each invoke runs at most once per frame, so one that has
        // fallen behind catches up a call per frame.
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
        if (!l || !l->alive) {
            timers_[k].obj = nullptr;
            continue;
        }
        if (time_.time + kTolerance >= timers_[k].due) {
            // This only marks the object; its final hooks run in freeDestroyed at the end of the
            // frame.
            markDestroyed(timers_[k].obj);
            timers_[k].obj = nullptr;
        }
    }
    std::erase_if(timers_, [](const Timer& t) { return t.obj == nullptr; });
}

// ---- the frame ------------------------------------------------------------------

void Engine::runStarts() {
    if (waitingStart_.empty()) return;
    const auto byCreation = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
    // As a scan of the scene's components would: in creation order, each of
    // those there when the pass begins that is due by the time it is reached.
    const unsigned long long last = scene_->components_.empty() ? 0 : scene_->components_.back()->serial_;
    std::vector<Component*> due = std::move(waitingStart_);
    waitingStart_.clear();
    std::sort(due.begin(), due.end(), byCreation);
    std::vector<Component*> waiting;
    for (size_t i = 0; i < due.size(); ++i) {
        Component* c = due[i];
        if (c->serial_ > last) {
            waiting.push_back(c);
            continue;
        }
        if (c->started_ || !c->alive() || !c->enabled_ || !c->object().activeInHierarchy()) {
            // Activating it, or enabling it, lists it again.
            c->waitsToStart_ = false;
            continue;
        }
        c->waitsToStart_ = false;
        c->started_ = true;
        guard(c, kStart, [c] { c->start(); });
        // What that start woke joins this pass if the scan had yet to reach it.
        if (waitingStart_.empty()) continue;
        std::vector<Component*> woken = std::move(waitingStart_);
        waitingStart_.clear();
        for (Component* w : woken) {
            if (w->serial_ > c->serial_ && w->serial_ <= last) {
                due.insert(std::upper_bound(due.begin() + static_cast<std::ptrdiff_t>(i) + 1, due.end(), w, byCreation),
                           w);
            } else {
                waiting.push_back(w);
            }
        }
    }
    waitingStart_.insert(waitingStart_.end(), waiting.begin(), waiting.end());
}

void Engine::runPass(int pass) {
    static constexpr Hook kHooks[] = {kFixedUpdate, kUpdate, kLateUpdate};
    static constexpr unsigned kIdle[] = {Component::kIdleFixedUpdate, Component::kIdleUpdate,
                                         Component::kIdleLateUpdate};
    const Hook hook = kHooks[pass];
    const unsigned idle = kIdle[pass];
    // Those made during the pass wait for the next one, as in a scan of the
    // scene's components; a component found to have no such hook leaves the list.
    bool foundIdle = false;
    size_t n = scene_->passes_[pass].size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = scene_->passes_[pass][i];
        if (!c->started_ || !c->alive() || !c->enabled_ || !c->object().activeInHierarchy()) continue;
        switch (pass) {
            case kFixedStepPass: guard(c, hook, [c] { c->fixedUpdate(); }); break;
            case kUpdatePass: guard(c, hook, [c] { c->update(); }); break;
            default: guard(c, hook, [c] { c->lateUpdate(); }); break;
        }
        foundIdle = foundIdle || (c->idleHooks_ & idle) != 0;
    }
    if (foundIdle) std::erase_if(scene_->passes_[pass], [idle](Component* c) { return (c->idleHooks_ & idle) != 0; });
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
        runPass(kFixedStepPass);
        for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->fixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::frame(double dt) {
    RunningScope scope(this);
    ++busy_;
    if (!(dt >= 0)) dt = 0;  // negative or NaN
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

    runPass(kUpdatePass);

    sequences_.tick();
    runInvokesAndTimers();
    for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->frameUpdate();

    runPass(kLatePass);

    for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->endOfFrame();
    sequences_.tickEndOfFrame();
    freeDestroyed();

    auto& pending = director_.pending();
    if (pending && director_.advance(time_.realtimeSinceStartup)) {
        SceneDirector::Pending p = std::move(*pending);
        pending.reset();
        performLoad(p.entry);
        if (p.op) {
            p.op->progress = 1.0f;
            p.op->isDone = true;
        }
    }
    --busy_;
}

// ---- scene loads -------------------------------------------------------------------

void Engine::performLoad(const SceneEntry& e) {
    ++busy_;
    // Everything not kept is destroyed, with its hooks, before the new scene is
    // built; objects a final hook makes in the old scene go the same way.
    constexpr int kMaxRounds = 64;
    for (int round = 0; round < kMaxRounds; ++round) {
        bool any = false;
        for (const auto& o : scene_->objects_) {
            if (o->isDestroyed() || o->transform().parent() || o->kept_) continue;
            markDestroyed(o.get());
            any = true;
        }
        freeDestroyed();
        if (!any) break;
    }
    for (size_t k = 0; k < systems_.size(); ++k) systems_[k]->sceneUnloading(*scene_);

    auto next = std::make_unique<Scene>(e.name, e.buildIndex, *this);
    // Kept objects move over with their children and components, in their order.
    for (auto& o : scene_->objects_) {
        o->scene_ = next.get();
        next->objects_.push_back(std::move(o));
    }
    next->components_ = std::move(scene_->components_);
    for (int pass = 0; pass < 3; ++pass) next->passes_[pass] = std::move(scene_->passes_[pass]);
    scene_->objects_.clear();
    scene_->components_.clear();
    for (auto& pass : scene_->passes_) pass.clear();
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
    --busy_;
}

void Engine::loadSceneNow(int buildIndex) {
    RunningScope scope(this);
    // Inside a frame or another load the request goes to the director, which frame() consults at
    // its end.
    if (busy_ > 0) return director_.loadScene(buildIndex);
    // The entry is copied, so the load does not depend on the director's own list staying
    // unchanged while hooks and the builder run.
    if (const SceneEntry* e = director_.entry(buildIndex)) performLoad(SceneEntry(*e));
    else log_.write("Scene with build index " + std::to_string(buildIndex) + " is not in the build", true);
}

void Engine::loadSceneNow(const std::string& name) {
    RunningScope scope(this);
    if (busy_ > 0) return director_.loadScene(name);
    if (const SceneEntry* e = director_.entry(name)) performLoad(SceneEntry(*e));
    else log_.write("Scene \"" + name + "\" is not in the build", true);
}

}  // namespace engine
