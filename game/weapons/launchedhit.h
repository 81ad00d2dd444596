// One hit of the player's bolts, rockets and grenades on a character: made
// before the damage, sent after it. It reports the hit's record to the
// character struck (so the team match credits the kill to whoever launched
// it), and when the hit kills a character that is not on the player's side
// it raises the game's kill event. Banners and the head-shot count follow
// bullets only, so the event carries neither.
#pragma once
#include <optional>

#include "packages/enemyai/attackerrecord.h"
#include "packages/enemyai/hitrecord.h"

namespace engine {
class SceneObject;
}

class LaunchedHit {
public:
    // `struck`: the object hit (a body part, or any collider in a blast's
    // reach). `aimed`: a bolt, whose record says whether it struck the head;
    // a blast strikes no head.
    LaunchedHit(engine::SceneObject& struck, enemyai::AttackerRecordPtr attacker, int weapon, bool aimed);

    // Nothing when `struck` belongs to no character.
    void send();

private:
    engine::SceneObject& struck_;
    std::optional<enemyai::HitReport> report_;
};
