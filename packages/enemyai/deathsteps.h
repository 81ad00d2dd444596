// Where every character's death goes, once, as a record: the hit that used up
// its last hit points, or, when no reported hit did (damage sent by name, a
// scene author's call), a record naming the last attacker that hit it, if
// any. The game adds its steps here (the game events carry the record on to
// the campaign's quota and the team match's credit). One list per engine;
// whoever adds a step removes it when it goes away.
#pragma once
#include <functional>

#include "engine/core/listenerlist.h"
#include "engine/loop/enginesystem.h"
#include "packages/enemyai/hitrecord.h"

namespace engine {
class Engine;
}

namespace enemyai {

class DeathSteps : public engine::EngineSystem {
public:
    explicit DeathSteps(engine::Engine&) {}
    static DeathSteps& current();

    engine::ListenerId add(std::function<void(const HitRecord&)> step) { return steps_.add(std::move(step)); }
    bool remove(engine::ListenerId id) { return steps_.remove(id); }
    // A step that fails is logged and the others still run.
    void run(const HitRecord& death) const;

private:
    engine::ListenerList<const HitRecord&> steps_;
};

}  // namespace enemyai
