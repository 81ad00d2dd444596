// Who can be fought in the running game: the characters of this package that
// are switched on, and the player-side damage receivers of the scene. One per
// engine; the AI looks its foes up here instead of walking the scene itself.
#pragma once
#include <vector>

#include "engine/loop/enginesystem.h"
#include "engine/objects/ref.h"
#include "engine/objects/sceneobject.h"

namespace engine {
class Engine;
}

namespace enemyai {

class CharacterAI;

class CharacterRegistry : public engine::EngineSystem {
public:
    explicit CharacterRegistry(engine::Engine& engine) : engine_(engine) {}
    // The running engine's registry, made on first use.
    static CharacterRegistry& current();

    void add(CharacterAI* ai);
    void remove(CharacterAI* ai);
    const std::vector<CharacterAI*>& characters() const { return characters_; }

    // Objects carrying a player damage receiver. Looking them up walks the
    // whole scene, so it is done a few times a second, and at once when one
    // of them is gone; callers still check that an entry is active.
    const std::vector<engine::Ref<engine::SceneObject>>& players();

    void sceneUnloading(engine::Scene&) override;

private:
    engine::Engine& engine_;
    std::vector<CharacterAI*> characters_;
    std::vector<engine::Ref<engine::SceneObject>> players_;
    double playersLookedUp_ = -1e9;
};

}  // namespace enemyai
