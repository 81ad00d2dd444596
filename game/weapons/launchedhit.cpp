/*
 * Builds a hit record for the character that owns the struck object, then sends it and raises the
 * kill event if it comes back marked as a kill. The struck object is held by reference, so it must
 * outlive the wait between the two steps.
 */
#include "game/weapons/launchedhit.h"

#include <utility>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "game/core/gameevents.h"
#include "game/player/raycastfire.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/enemynames.h"

LaunchedHit::LaunchedHit(engine::SceneObject& struck, enemyai::AttackerRecordPtr attacker, int weapon, bool aimed)
    : struck_(struck) {
    auto* victim = struck.getComponentInParent<enemyai::CharacterDamage>();
    // Leaves report_ empty, which is what send() tests.
    if (!victim) return;
    enemyai::HitRecord record;
    record.attacker = std::move(attacker);
    record.weapon = weapon;
    record.bodyPart = &struck;
    record.headShot = aimed && struck.name == enemyai::EnemyNames::kHeadPartName;
    report_.emplace(*victim, std::move(record));
}

void LaunchedHit::send() {
    if (!report_) return;
    const enemyai::HitRecord& sent = report_->send();
    const auto* ai = struck_.getComponentInParent<enemyai::CharacterAI>();
    // A character with no CharacterAI is no foe, so its death raises no event.
    const bool foe = ai && ai->faction != enemyai::CharacterAI::kPlayerFaction;
    if (sent.kill && foe) {
        const RaycastFire* fire = engine::Shared::get<RaycastFire>();
        GameEvents::current().enemyKilled.raise(EnemyKill{struck_, false, fire ? fire->playerkillAmount : 0, false});
    }
}
