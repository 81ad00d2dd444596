/*
 * Holds plain pointers to the characters between add() and remove(), and a cached list of player
 * objects that players() refills by searching the scene. The character pointers are neither owned
 * nor checked, so remove() has to come before a character is destroyed. Unloading a scene empties
 * both lists and makes the next players() call search again.
 */
#include "packages/enemyai/characterregistry.h"

#include <algorithm>

#include "engine/loop/engine.h"
#include "engine/time/time.h"
#include "packages/enemyai/playerhooks.h"

namespace enemyai {

namespace {
constexpr double kPlayerLookupInterval = 0.25;
}

CharacterRegistry& CharacterRegistry::current() {
    return engine::Engine::require("the character registry").system<CharacterRegistry>();
}

void CharacterRegistry::add(CharacterAI* ai) {
    // Adding a character twice keeps one entry.
    if (std::find(characters_.begin(), characters_.end(), ai) == characters_.end()) characters_.push_back(ai);
}

void CharacterRegistry::remove(CharacterAI* ai) {
    characters_.erase(std::remove(characters_.begin(), characters_.end(), ai), characters_.end());
}

void CharacterRegistry::sceneUnloading(engine::Scene&) {
    characters_.clear();
    players_.clear();
    playersLookedUp_ = -1e9;
}

const std::vector<engine::Ref<engine::SceneObject>>& CharacterRegistry::players() {
    double now = engine::Time::time();
    bool oneGone = std::any_of(players_.begin(), players_.end(), [](const auto& p) { return p.empty(); });
    // The `now >= playersLookedUp_` test drops the cache when the clock reads earlier than the
    // last search; otherwise it would be kept until time caught up.
    if (!oneGone && now >= playersLookedUp_ && now - playersLookedUp_ < kPlayerLookupInterval) return players_;
    playersLookedUp_ = now;
    players_.clear();
    for (PlayerDamageReceiver* r : engine_.scene().findObjectsOfType<PlayerDamageReceiver>()) {
        auto* c = dynamic_cast<engine::Component*>(r);
        if (!c) continue;
        // A receiver on a part of a player's body (a collider that leans out) is that player, not another.
        const engine::Transform* parent = c->object().transform().parent();
        if (parent && parent->object().getComponentInParent<PlayerDamageReceiver>()) continue;
        players_.emplace_back(&c->object());
    }
    return players_;
}

}  // namespace enemyai
