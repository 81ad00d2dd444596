/*
 * Describes each kind of character as a RigSettings and wraps it in a template whose build step
 * hands it to CharacterRig. The soldier and the bosses fill in their own settings, while the two
 * bots share one set and differ in side, name and difficulty type. Difficulty values are listed in
 * the order reaction time, aim error, fire rate, damage.
 */
#include "packages/enemyai/enemytemplates.h"

#include "engine/objects/componenttypes.h"
#include "engine/objects/sceneobject.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterrig.h"
#include "packages/enemyai/enemyprojectile.h"

namespace enemyai {

namespace {

// The published type names of the characters' Difficulty components.
constexpr const char* kSoldierDifficulty = "SoldierDifficulty";
constexpr const char* kFriendlyBotDifficulty = "FriendlyBotDifficulty";
constexpr const char* kEnemyBotDifficulty = "EnemyBotDifficulty";

engine::Template character(const std::string& name, const RigSettings& kind) {
    // The settings are captured by copy, because the template can build characters after the
    // caller's local RigSettings is gone.
    return engine::Template(name, [kind](engine::SceneObject& root) { CharacterRig::build(root, kind); });
}

// A team-match bot starts with the participant record's defaults (50 hit
// points, damage 3); the match hands it its own profile's values.
RigSettings botSettings(int faction, const char* difficultyType) {
    RigSettings s;
    s.faction = faction;
    s.hitPoints = 50.0f;
    s.difficultyType = difficultyType;
    s.difficulty = {0.5f, 5.0f, 3.0f, 3.0f};
    s.moveSpeed = 4.0f;
    s.fightingDistance = 9.0f;
    s.removeDelay = 4.0f;
    return s;
}

struct BossKind {
    const char* name;
    const char* difficultyType;
    float hitPoints;
    DifficultySettings difficulty;
    // True gives the gun the rocket template; false leaves it hit-scan.
    bool rockets;
};

// Much more health than a soldier and a heavier attack each: a heavy
// machine gun, a rocket launcher, and a fast rocket launcher.
constexpr BossKind kBosses[EnemyTemplates::kBossCount] = {
    {"Boss1", "Boss1Difficulty", 1500.0f, {0.4f, 3.0f, 6.0f, 15.0f}, false},
    {"Boss2", "Boss2Difficulty", 2000.0f, {0.6f, 2.0f, 0.8f, 80.0f}, true},
    {"Boss3", "Boss3Difficulty", 2500.0f, {0.4f, 2.0f, 1.5f, 60.0f}, true},
};

// Runs during static initialisation, so the names are listed without a character having to be
// built. A new difficulty type name has to be added here as well.
const bool kDifficultyTypesListed = [] {
    for (const char* name :
         {RigSettings{}.difficultyType, kSoldierDifficulty, kFriendlyBotDifficulty, kEnemyBotDifficulty})
        engine::ComponentTypes::add(name);
    for (const BossKind& k : kBosses) engine::ComponentTypes::add(k.difficultyType);
    return true;
}();

}  // namespace

engine::Template EnemyTemplates::soldier() {
    RigSettings s;
    s.faction = CharacterAI::kEnemyFaction;
    s.hitPoints = 100.0f;
    s.difficultyType = kSoldierDifficulty;
    s.difficulty = {0.6f, 4.0f, 2.0f, 10.0f};
    return character("Soldier", s);
}

engine::Template EnemyTemplates::friendlyBot() {
    return character("FriendlyBot", botSettings(CharacterAI::kPlayerFaction, kFriendlyBotDifficulty));
}

engine::Template EnemyTemplates::enemyBot() {
    return character("EnemyBot", botSettings(CharacterAI::kEnemyFaction, kEnemyBotDifficulty));
}

engine::Template EnemyTemplates::boss(int index) {
    // Wraps an index outside the table, negative ones too: with three bosses, 3 gives Boss1, and
    // -1 turns into 2, which is Boss3.
    const BossKind& k = kBosses[((index % kBossCount) + kBossCount) % kBossCount];
    RigSettings s;
    s.faction = CharacterAI::kEnemyFaction;
    s.hitPoints = k.hitPoints;
    s.size = 1.3f;
    s.difficultyType = k.difficultyType;
    s.difficulty = k.difficulty;
    s.moveSpeed = 2.5f;
    s.fightingDistance = 14.0f;
    s.range = 80.0f;
    s.removeDelay = 3.0f;
    s.boss = true;
    // The rocket's damage is the boss's own, since the gun passes it at launch: 80 for Boss2.
    if (k.rockets) s.projectile = bossRocket();
    return character(k.name, s);
}

engine::Template EnemyTemplates::bossRocket() {
    return engine::Template("BossRocket", [](engine::SceneObject& root) {
        auto* p = root.addComponent<EnemyProjectile>();
        p->speed = 25.0f;
        // At 25 units a second this allows 125 units of flight, more than the boss gun's range of
        // 80.
        p->lifetime = 5.0f;
    });
}

}  // namespace enemyai
