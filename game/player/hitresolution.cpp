/*
 * Brackets the dealing of one hit. The constructor fills a record and either opens a report on the
 * character struck or tells the player struck what is landing; `send` then closes whichever was
 * opened. The damage has to be dealt between the two, because PlayerController holds the record
 * only until `hitLanded` and takes it as the cause if that damage kills.
 */
#include "game/player/hitresolution.h"

#include <utility>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "game/core/gameevents.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/enemynames.h"

HitResolution::HitResolution(enemyai::CharacterDamage* victim, engine::SceneObject& struck,
                             enemyai::AttackerRecordPtr attacker, int weapon, Kind kind)
    : struck_(struck), kind_(kind) {
    enemyai::HitRecord record;
    record.attacker = std::move(attacker);
    record.weapon = weapon;
    record.bodyPart = &struck;
    // A victim takes precedence: the player is looked for only when there is none, so a hit has a
    // report or a player, not both.
    if (victim) {
        // The head is known by its part's name; its tag is the body's.
        record.headShot = kind != Kind::Blast && struck.name == enemyai::EnemyNames::kHeadPartName;
        report_.emplace(*victim, std::move(record));
    } else if (PlayerController* player = struck.getComponentInParent<PlayerController>()) {
        record.victim = &player->object();
        player->hitLanding(record);
        player_ = engine::Ref<PlayerController>(player);
    }
}

HitResolution::~HitResolution() {
    // Covers an object dropped without `send`, so its record does not stay behind as the cause of
    // later damage. After `send` the reference is empty and this does nothing.
    if (PlayerController* player = player_.get()) player->hitLanded();
}

HitResolution::HitResolution(engine::SceneObject& struck, enemyai::AttackerRecordPtr attacker, int weapon, Kind kind)
    : HitResolution(struck.getComponentInParent<enemyai::CharacterDamage>(), struck, std::move(attacker), weapon,
                    kind) {}

const enemyai::HitRecord* HitResolution::send() {
    if (PlayerController* player = player_.get()) player->hitLanded();
    player_ = engine::Ref<PlayerController>();
    // Without a victim `sent_` is still null and null is returned; a repeated call returns the
    // first record and announces no second kill.
    if (!report_ || sent_) return sent_;
    sent_ = &report_->send();
    const bool launched = kind_ == Kind::Bolt || kind_ == Kind::Blast;
    if (launched && sent_->kill && foe(struck_)) {
        // The streak of the player's hit-scan fire, which counts the player's kills.
        const RaycastFire* fire = engine::Shared::get<RaycastFire>();
        announceKill(*sent_, fire ? fire->playerkillAmount : 0, false);
    }
    return sent_;
}

bool HitResolution::foe(const engine::SceneObject& struck) {
    const auto* ai = struck.getComponentInParent<enemyai::CharacterAI>();
    // An object with no CharacterAI above it is no foe.
    return ai && ai->faction != enemyai::CharacterAI::kPlayerFaction;
}

void HitResolution::announceKill(const enemyai::HitRecord& kill, int streak, bool byBullet) {
    GameEvents::current().enemyKilled.raise(EnemyKill{kill, streak, byBullet});
}
