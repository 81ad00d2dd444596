/*
 * Passes damage to the PlayerController found above this object, and enables the collider only
 * while the peek control is held.
 */
#include "game/player/leancolliderdamage.h"
#include "game/core/controlnames.h"

#include "engine/controls/controls.h"
#include "engine/log/log.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/collider.h"
#include "game/player/playercontroller.h"
#include "game/weapons/gunbase.h"

LeanColliderDamage::LeanColliderDamage() {
    operation("ApplyDamage", [this](const engine::Value& v) { ApplyDamage(v.asFloat()); });
}

void LeanColliderDamage::update() {
    if (auto* collider = getComponent<engine::Collider>())
        collider->setEnabled(engine::Controls::button(controlnames::kPeekFire));
}

void LeanColliderDamage::ApplyDamage(float damage) {
    engine::Log::info("Player ko Damage Dena hai");
    if (PlayerController* player = getComponentInParent<PlayerController>()) player->Damage(damage);
}

void LeanColliderDamage::takeHit(float damage, const enemyai::HitRecord& hit) {
    engine::Log::info("Player ko Damage Dena hai");
    // The controller keeps `hit` while it applies the damage, so a fatal hit is recorded with its
    // cause; plain `Damage` carries no record.
    if (PlayerController* player = getComponentInParent<PlayerController>()) player->takeHit(damage, hit);
}
