// Builds the body every character of this package shares: a walking capsule
// on the root, a "Flesh" body and head ("NeckHead") inside it, lock-on hit
// boxes on their own layer (none on the player's side: the player's aim must
// not lock on to a friend), eyes and a muzzle, and the components that make
// it fight. A boss gets "Enemy" parts with a boss damage receiver instead of
// body parts. The templates fill in what differs per kind.
#pragma once
#include <string>

#include "engine/objects/template.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/difficulty.h"

namespace engine {
class SceneObject;
}

namespace enemyai {

struct RigSettings {
    int faction = CharacterAI::kEnemyFaction;
    float hitPoints = 100.0f;
    float size = 1.0f;  // scales the whole body
    const char* difficultyType = "Difficulty";
    DifficultySettings difficulty;
    float moveSpeed = 3.5f;
    float fightingDistance = 10.0f;
    float range = 60.0f;
    float removeDelay = 5.0f;
    bool boss = false;
    engine::Template projectile;  // empty: hit-scan
};

struct CharacterRig {
    static constexpr float kHeadDamageMultiplier = 3.0f;

    static void build(engine::SceneObject& root, const RigSettings& kind);
};

}  // namespace enemyai
