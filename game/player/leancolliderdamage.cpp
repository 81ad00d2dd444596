/*
 * Registers an operation that reads its argument as a float and forwards it to a controller found
 * through its parents, dropping the damage when there is none.
 */
#include "game/player/leancolliderdamage.h"

#include "engine/log/log.h"
#include "engine/objects/sceneobject.h"
#include "game/player/playercontroller.h"

LeanColliderDamage::LeanColliderDamage() {
    operation("ApplyDamage", [this](const engine::Value& v) { ApplyDamage(v.asFloat()); });
}

void LeanColliderDamage::ApplyDamage(float damage) {
    engine::Log::info("Player ko Damage Dena hai");
    if (playercontroller* player = getComponentInParent<playercontroller>()) player->Damage(damage);
}
