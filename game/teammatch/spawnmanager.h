// The team-match manager. For now only what the player's death reaches: the
// shared instance, the player rig, the death camera and the respawn request,
// and what the match clock reaches: the clock text and the time-over call.
// The team-match issue fills in the map layout, the cut scene, the count-down,
// the bot spawning, the scores, the respawn sequence and the results, keeping
// this class and its names.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class SpawnManager : public engine::Component {
    FPS_COMPONENT(SpawnManager)
public:
    SpawnManager();

    // Takes the player's death through the game events: the respawn is this match's.
    void awake() override;

    // The match manager of the running match; a later one takes over only
    // once the earlier one is gone.
    static inline engine::Ref<SpawnManager> instance{"SpawnManager.instance"};

    // Starts the player respawn. Nothing to start yet.
    virtual void ReSpawnPlayer();
    // The match clock reached zero: ends the match. Nothing to end yet.
    virtual void TimeOver();

    // The player rig, hidden while the player is dead.
    engine::Ref<engine::SceneObject> FpsPlayer;
    // The death camera, shown while the player is dead.
    engine::Ref<engine::SceneObject> camera;
    // The match clock, written by the match timer.
    engine::Ref<engine::Text> TimerText;
};
