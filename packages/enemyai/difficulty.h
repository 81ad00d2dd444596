// The difficulty of one kind of character: how soon it fires at a target it
// has just seen, how far its shots stray, how fast it fires and how hard it
// hits. Each template carries one under its own published type name
// ("SoldierDifficulty", "EnemyBotDifficulty", ...), so a content file or
// `--set` tunes one kind without touching the others. The AI and the gun of
// the same object read it.
#pragma once
#include <string>

#include "engine/objects/component.h"

namespace enemyai {

struct DifficultySettings {
    float reactionTime = 0.6f;  // seconds from first sight of a target to the first shot
    float aimError = 4.0f;      // largest stray of a shot from the aim line, in degrees
    float fireRate = 2.0f;      // shots per second
    float damage = 5.0f;        // per shot
};

class Difficulty : public engine::Component {
public:
    // `typeName` must outlive the component: the templates pass literals.
    Difficulty(const char* typeName, const DifficultySettings& settings);
    static const engine::FieldTable& publishedFields();

    const char* typeName() const override { return typeName_; }
    const engine::FieldTable& fieldTable() const override { return publishedFields(); }

    float reactionTime;
    float aimError;
    float fireRate;
    float damage;

    DifficultySettings settings() const { return {reactionTime, aimError, fireRate, damage}; }

private:
    const char* typeName_;
};

}  // namespace enemyai
