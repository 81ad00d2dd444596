/*
 * Works out what a ray struck by trying a body part, a hit box, a boss receiver and then the
 * player, and deals the damage in the way that kind takes it. The first three are looked for on
 * the struck object itself, the player's receiver also among its ancestors. Characters and bosses
 * with a health owner get a HitReport made before the damage and sent after it, since it compares
 * the hit points left at both moments to decide the kill.
 */
#include "packages/enemyai/shotdamage.h"

#include <optional>

#include "engine/objects/sceneobject.h"
#include "packages/enemyai/bodypart.h"
#include "packages/enemyai/bossdamagereceiver.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/enemynames.h"
#include "packages/enemyai/hitbox.h"
#include "packages/enemyai/playerhooks.h"

namespace enemyai {

namespace {

// A character with no CharacterAI has no faction to match, so it is never spared as a friend.
bool sameFaction(const engine::SceneObject& character, const ShotSource& source) {
    const CharacterAI* ai = character.getComponentInParent<CharacterAI>();
    return ai && ai->faction == source.faction;
}

HitRecord recordOf(const ShotSource& source, engine::SceneObject& part) {
    HitRecord record;
    record.attacker = source.attacker;
    record.weapon = source.weapon;
    record.bodyPart = &part;
    record.headShot = part.name == EnemyNames::kHeadPartName;
    return record;
}

template <class ApplyFn>
ShotOutcome hitCharacter(CharacterDamage* health, const ShotSource& source, engine::SceneObject& part,
                         ApplyFn applyDamage) {
    // Without an owning character the callback never runs, so the part takes no damage.
    if (!health) return ShotOutcome::Nothing;
    if (sameFaction(health->object(), source)) return ShotOutcome::Friend;
    HitReport report(*health, recordOf(source, part));
    applyDamage();
    report.send();
    return ShotOutcome::Character;
}

}  // namespace

ShotOutcome ShotDamage::apply(const engine::RaycastHit& hit, float damage, const ShotSource& source) {
    if (!hit.object) return ShotOutcome::Nothing;
    engine::SceneObject& hitObject = *hit.object;

    if (BodyPart* part = hitObject.getComponent<BodyPart>()) {
        return hitCharacter(part->characterDamage(), source, hitObject, [&] {
            part->ApplyDamage(damage, source.direction, source.origin, source.shooter, false, false);
        });
    }
    if (HitBox* box = hitObject.getComponent<HitBox>())
        return hitCharacter(box->owner(), source, hitObject, [&] { box->ApplyDamage(damage); });

    if (BossDamageReceiver* receiver = hitObject.getComponent<BossDamageReceiver>()) {
        CharacterDamage* health = receiver->owner();
        if (health && sameFaction(health->object(), source)) return ShotOutcome::Friend;
        // Optional because a receiver without a health owner still takes the damage and counts as
        // Boss; there is just no character to report on.
        std::optional<HitReport> report;
        if (health) report.emplace(*health, recordOf(source, hitObject));
        BossDamage record;
        record.amount = damage;
        record.sender = source.shooter;
        receiver->TakeDamage(record);
        if (report) report->send();
        return ShotOutcome::Boss;
    }

    if (PlayerDamageReceiver* player = hitObject.getComponentInParent<PlayerDamageReceiver>()) {
        // Checked before the listeners, so a friendly shot names no attacker and shows no
        // direction.
        if (source.faction == CharacterAI::kPlayerFaction) return ShotOutcome::Friend;
        if (AttackerListener* listener = hitObject.getComponentInParent<AttackerListener>()) {
            // A shooter without a record is still announced, with an empty name and id 0.
            std::string name = source.attacker ? source.attacker->attackerName() : std::string();
            int id = source.attacker ? source.attacker->attackerId() : 0;
            listener->KilledBy(name, id);
        }
        if (HitDirectionListener* arrow = hitObject.getComponentInParent<HitDirectionListener>())
            arrow->AttackerDirection(source.shooter);
        HitRecord record = recordOf(source, hitObject);
        // The victim is the object holding the receiver, which may be an ancestor of the part
        // struck. No HitReport is made here, so the record's kill flag stays false.
        if (auto* receiver = dynamic_cast<engine::Component*>(player)) record.victim = &receiver->object();
        player->takeHit(damage, record);
        return ShotOutcome::Player;
    }
    return ShotOutcome::Nothing;
}

}  // namespace enemyai
