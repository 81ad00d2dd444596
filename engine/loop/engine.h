// One running game: clocks, the active scene and its director, the store,
// controls, log, random source, sequences and the engine systems. Creating an
// Engine makes it the running one (the facades forward to it); tests make a
// fresh one each.
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/log/log.h"
#include "engine/loop/enginesystem.h"
#include "engine/loop/sequencescheduler.h"
#include "engine/objects/scene.h"
#include "engine/rand/rand.h"
#include "engine/scenes/scenedirector.h"
#include "engine/time/gametime.h"

namespace engine {

class KeyValueStore;
class ControlState;

// A scene value given from outside (`--set TYPE.FIELD=VALUE`), applied to every
// component of that type when it is created, before it wakes.
struct FieldOverride {
    std::string type;
    std::string field;
    std::string value;
    bool fromCommandLine = false;  // given by --set (else a content file)
    bool met = false;              // some component of `type` was created
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* running();
    // The running engine for a facade or a system's current(); with none it
    // throws std::logic_error "<what> used with no running engine".
    static Engine& require(const std::string& what);

    // One frame of `dt` seconds of real time (the loop order is in ARCHITECTURE.md).
    void frame(double dt);

    GameTime& time() { return time_; }
    LogSink& log() { return log_; }
    RandomSource& rand() { return rand_; }
    KeyValueStore& store() { return *store_; }
    void setStore(std::unique_ptr<KeyValueStore> s);
    ControlState& controls() { return *controls_; }
    SequenceScheduler& sequences() { return sequences_; }
    SceneDirector& director() { return director_; }
    Scene& scene() { return *scene_; }

    // Loads a scene right now (outside a frame: for start-up and tests). Asked
    // during a frame or a load, it waits for the end of the frame instead, as
    // Scenes::load does: the scene must not be swapped under running hooks.
    void loadSceneNow(int buildIndex);
    void loadSceneNow(const std::string& name);

    template <class S>
    S& system() {
        auto key = std::type_index(typeid(S));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<S>(*this));
        systemIndex_[key] = systems_.size() - 1;
        return static_cast<S&>(*systems_.back());
    }
    template <class S>
    S* findSystem() {
        auto it = systemIndex_.find(std::type_index(typeid(S)));
        return it == systemIndex_.end() ? nullptr : static_cast<S*>(systems_[it->second].get());
    }

    std::vector<FieldOverride>& fieldOverrides() { return overrides_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Awake is held back while a template or a scene is being built.
    void beginBuild() { ++buildDepth_; }
    void endBuild();

    // Runs one hook of one component; a missing reference or other error is
    // logged once per component and hook kind, and the game goes on.
    enum Hook : unsigned {
        kAwake = 1,
        kOnEnable = 2,
        kStart = 4,
        kFixedUpdate = 8,
        kUpdate = 16,
        kLateUpdate = 32,
        kOnDisable = 64,
        kOnDestroy = 128,
        kTrigger = 256,
        kSequence = 512,
        kInvoke = 1024,
        kMessage = 2048
    };
    template <class F>
    void guard(Component* c, Hook hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reportError(c, hook, e.what());
        } catch (...) {
            reportError(c, hook, "an error that is not an exception");
        }
    }
    void reportError(Component* c, Hook hook, const std::string& what);

    // Used by objects and components.
    void componentAttached(Component* c);
    void activate(Component* c);    // awake if needed, then onEnable if enabled
    void deactivate(Component* c);  // onDisable if it had onEnable, and sequences end
    void markDestroyed(SceneObject* obj);
    void markDestroyed(Component* c);
    void destroyLater(SceneObject* obj, float delay);
    void addInvoke(Component* c, const std::string& op, float delay, float rate);
    void cancelInvokes(const Component* c, const std::string* op);
    bool isInvoking(const Component* c, const std::string& op) const;

private:
    struct Invoke {
        Component* owner;
        std::weak_ptr<LifeToken> life;
        std::string op;
        double due;
        float rate;  // < 0: once
        bool cancelled = false;
    };
    struct Timer {
        SceneObject* obj;
        std::weak_ptr<LifeToken> life;
        double due;
    };

    void awakeNow(Component* c);
    void applyOverrides(Component* c);
    void reportOverride(const FieldOverride& o, const std::string& problem);
    void runFinalHooks();
    void runStarts();
    // One per-frame pass over the scene's components: every `fixedUpdate`,
    // every `update` or every `lateUpdate`, in creation order.
    enum Pass : int { kFixedStepPass = 0, kUpdatePass = 1, kLatePass = 2 };
    void runPass(int pass);
    void runFixedSteps();
    void runInvokesAndTimers();
    void freeDestroyed();
    void performLoad(const SceneEntry& e);

    GameTime time_;
    double fixedAccumulator_ = 0;
    LogSink log_;
    RandomSource rand_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<ControlState> controls_;
    SequenceScheduler sequences_;
    SceneDirector director_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, size_t> systemIndex_;
    std::vector<FieldOverride> overrides_;
    std::vector<Component*> pendingAwake_;
    // Woken or (re)activated and not yet started, in no set order: the start
    // pass reads this instead of scanning every component of the scene. One
    // not due (disabled, inactive) leaves it and comes back when activated.
    std::vector<Component*> waitingStart_;
    void waitToStart(Component* c);
    std::vector<Component*> built_;  // made inside the current build: overrides wait for its end
    std::set<std::string> reportedOverrides_;
    std::vector<Invoke> invokes_;
    std::vector<Timer> timers_;
    int buildDepth_ = 0;
    bool destroyPending_ = false;
    bool quitRequested_ = false;
    int busy_ = 0;  // inside frame() or a scene load
};

}  // namespace engine
