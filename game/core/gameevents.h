// What the gameplay components tell the modes of a scene (campaign, team
// match, kill effects, gameplay manager) without knowing which of them the
// scene holds: the player's death, every character's death, the enemies the
// player hits and kills, the team match's bots going down and its clock, the
// boss going away, the pause, a scene load beginning. One set of events per
// engine.
//
// Delivery: an event reaches its listeners at once, inside the hook that
// raises it, before the raiser goes on; so within one frame events arrive in
// the order the loop runs the raising hooks. The listeners of one event run
// in the order they were added. A listener added during a delivery waits for
// the next one; one removed during a delivery, or whose owner is destroyed
// meanwhile, is skipped. A listener that throws is logged against its owner
// and the others still run.
//
// Every listener belongs to a component: it is never called once its owner is
// destroyed (at once, not only when the owner is freed at frame end) and is
// dropped from the list then; the owner may also remove it earlier by its id.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/listenerlist.h"
#include "engine/loop/enginesystem.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "packages/enemyai/hitrecord.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

template <class... Args>
class GameEvent {
public:
    engine::ListenerId listen(engine::Component& owner, std::function<void(Args...)> fn) {
        dropGone();
        engine::Ref<engine::Component> held(&owner);
        const engine::ListenerId id = listeners_.add([held, fn = std::move(fn)](Args... args) {
            if (engine::Component* c = held.get()) engine::detail::callGuarded(c, [&] { fn(args...); });
        });
        owners_.push_back({id, held});
        return id;
    }
    bool remove(engine::ListenerId id) {
        std::erase_if(owners_, [id](const Owner& o) { return o.id == id; });
        return listeners_.remove(id);
    }
    void raise(Args... args) {
        listeners_.call(nullptr, args...);
        dropGone();
    }
    // Listeners whose owners are still there.
    size_t listenerCount() const {
        return static_cast<size_t>(
            std::count_if(owners_.begin(), owners_.end(), [](const Owner& o) { return !o.owner.empty(); }));
    }

private:
    struct Owner {
        engine::ListenerId id;
        engine::Ref<engine::Component> owner;
    };
    void dropGone() {
        for (auto it = owners_.begin(); it != owners_.end();) {
            if (it->owner.empty()) {
                listeners_.remove(it->id);
                it = owners_.erase(it);
            } else {
                ++it;
            }
        }
    }

    engine::ListenerList<Args...> listeners_;
    std::vector<Owner> owners_;
};

// The player's hit points are used up. Raised by the player controller in
// every frame the player is dead, each time with the one record of the death:
// its attacker and weapon (none for a fall or damage sent by name), the
// player's object as its victim. The player is no character of the enemy
// package: its death is not `characterDied`, so no quota counts it.
struct PlayerDeath {
    engine::SceneObject& player;
    const enemyai::HitRecord& record;
};

// A bullet of the player's hit-scan fire struck the flesh of a character
// that is not on the player's side.
struct EnemyHit {
    engine::SceneObject& part;
};

// A character died: every death once, with its record (the hit that used up
// its last hit points; a death no reported hit caused names the last attacker,
// if any). Raised as the enemy package hands the record over: at the killing
// hit, or at the end of the frame the hit points ran out.
struct CharacterDeath {
    const enemyai::HitRecord& record;
};

// The player's bullet, bolt or explosion used up the last hit points of a
// character that is not on the player's side; raised by the player's hit
// resolution after the death's record went round.
struct EnemyKill {
    const enemyai::HitRecord& record;
    // The player's kill streak (`RaycastFire.playerkillAmount`); in a team
    // match it already counts this kill.
    int streak = 0;
    // Made by a bullet: the multi-kill banners and the head-shot count follow only those.
    bool byBullet = false;
};

// Someone of a team match fell and the death was credited: the match scores
// it for the other side and replaces a bot; the player's streak counts a bot
// the player brought down.
struct MatchDeath {
    // The fallen played for team B.
    bool enemy = false;
    // A bot (the player comes back through the respawn instead).
    bool bot = true;
    bool byPlayer = false;
};

// The match clock shows a new time (minutes and seconds, "MM:SS").
struct MatchClock {
    std::string text;
};

// A campaign boss's object went away (its removal after its death, or the scene being left).
struct BossGone {
    engine::SceneObject& boss;
};

// The gameplay manager froze or unfroze the game for its pause panel.
struct PauseChange {
    bool paused = false;
};

class GameEvents : public engine::EngineSystem {
public:
    // Hands every character's death record on from the enemy package.
    explicit GameEvents(engine::Engine& running);
    // The events of the running engine; throws std::logic_error when none runs.
    static GameEvents& current();

    // The gameplay manager hides its banners.
    GameEvent<const PlayerDeath&> playerDied;
    // After `playerDied` when a mode took the respawns: everything the player
    // showed is hidden and the respawn starts.
    GameEvent<const PlayerDeath&> playerRespawning;
    // After `playerDied` when no mode took the respawns: the campaign fails the level.
    GameEvent<const PlayerDeath&> playerLost;

    // The mode that brings the player back after a death (the team match)
    // says so beforehand; the claim ends when its owner goes.
    void takeRespawns(engine::Component& mode) { respawner_ = engine::Ref<engine::Component>(&mode); }
    bool respawnsTaken() const { return !respawner_.empty(); }

    GameEvent<const EnemyHit&> enemyHit;
    // Every death: the campaign counts its quota, a bot's adapter credits it.
    GameEvent<const CharacterDeath&> characterDied;
    GameEvent<const EnemyKill&> enemyKilled;
    GameEvent<const MatchDeath&> matchDeath;
    // The match clock: its time shown, and its running out (the match ends).
    GameEvent<const MatchClock&> matchClockShown;
    GameEvent<> matchTimeOver;
    // The campaign manager completes the level.
    GameEvent<const BossGone&> bossGone;
    // The gameplay manager paused or resumed; a mode hides or shows the rest of its HUD.
    GameEvent<const PauseChange&> pauseChanged;
    // A scene load was accepted (SceneLoads); raised before the load is asked
    // for. Objects kept across loads end what they started in this scene.
    GameEvent<> sceneLoadStarting;

private:
    engine::Ref<engine::Component> respawner_;
};
