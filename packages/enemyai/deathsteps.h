// Steps the game adds to every character's death, run once per death in the
// order they were added (the campaign counts down its quota here). One list
// per engine; whoever adds a step removes it when it goes away.
#pragma once
#include <functional>

#include "engine/core/listenerlist.h"
#include "engine/loop/enginesystem.h"

namespace engine {
class Engine;
}

namespace enemyai {

class DeadBody;

class DeathSteps : public engine::EngineSystem {
public:
    explicit DeathSteps(engine::Engine&) {}
    static DeathSteps& current();

    engine::ListenerId add(std::function<void(DeadBody&)> step) { return steps_.add(std::move(step)); }
    bool remove(engine::ListenerId id) { return steps_.remove(id); }
    // A step that fails is logged and the others still run.
    void run(DeadBody& body) const;

private:
    engine::ListenerList<DeadBody&> steps_;
};

}  // namespace enemyai
