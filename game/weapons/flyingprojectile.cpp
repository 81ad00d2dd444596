/*
 * Moves a launched projectile by its own stepping, not by a rigid body, and settles what happens
 * on contact. awake turns the forward axis into a velocity, and each fixedUpdate moves the object
 * along it behind a ray until something is met. From then on `landed` stops the flight, and land
 * either leaves the harm to an ExplosionForce copy or deals it through hurt.
 */
#include "game/weapons/flyingprojectile.h"

#include "engine/loop/sharedinstances.h"
#include "engine/math/quat.h"
#include "engine/messages/messages.h"
#include "engine/objects/referencefields.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "game/player/hitresolution.h"
#include "game/player/raycastfire.h"
#include "game/weapons/explosionforce.h"
#include "packages/enemyai/bodypart.h"
#include "packages/enemyai/bossdamagereceiver.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/enemynames.h"

using namespace engine;

const engine::FieldTable& FlyingProjectile::publishedFields() {
    using C = FlyingProjectile;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, speed),
        FPS_FIELD(C, useGravity),
        FPS_FIELD(C, lifetime),
        FPS_FIELD(C, damage),
        FPS_FIELD(C, explosion),
        FPS_FIELD(C, stuckSeconds),
        FPS_FIELD(C, landed),
        FPS_FIELD(C, velocity),
    });
    return table;
}

void FlyingProjectile::awake() {
    velocity = transform().forward() * speed;
    destroy(&object(), lifetime);
}

void FlyingProjectile::fixedUpdate() {
    if (landed) return;
    const float dt = Time::deltaTime();
    // Gravity goes in before the distance is measured, so the ray and the move below cover the
    // same stretch. At 40 units a second and a 0.02 s step that is 0.8 units.
    if (useGravity) velocity = velocity + Physics::gravity() * dt;
    const float distance = velocity.magnitude() * dt;
    // Without motion there is no direction to cast along or to face.
    if (distance <= 0) return;
    const Vec3 from = transform().position();
    if (std::optional<RaycastHit> hit = Physics::raycast(from, velocity, distance, mask)) {
        land(*hit);
        return;
    }
    transform().setPosition(from + velocity * dt);
    transform().setRotation(Quat::lookRotation(velocity));
}

void FlyingProjectile::land(const RaycastHit& hit) {
    // Set first, so a bolt that stays stuck for `stuckSeconds` takes no further flight steps.
    landed = true;
    transform().setPosition(hit.point);
    if (explosion) {
        instantiate(ExplosionForce::setOffBy(explosion, attacker, weapon), hit.point, Quat{});
        destroy(&object());
        return;
    }
    hurt(hit);
    // The bolt stays in what it hit, and moves with it.
    transform().setParent(hit.transform);
    destroy(&object(), stuckSeconds);
}

// A bolt hurts as a bullet would: a hostile body part, a boss, or anything
// else that answers the damage message. The player's side takes no harm.
void FlyingProjectile::hurt(const RaycastHit& hit) {
    if (damage <= 0) return;
    SceneObject& struck = *hit.object;
    if (auto* part = struck.getComponent<enemyai::BodyPart>()) {
        enemyai::CharacterAI* ai = part->characterAI();
        // A part whose AI is missing, disabled or on the player's side falls through to the return
        // below, so it does not get the upward damage message either.
        if (ai && ai->faction != enemyai::CharacterAI::kPlayerFaction && ai->enabled()) {
            HitResolution landing(struck, attacker, weapon, HitResolution::Kind::Bolt);
            RaycastFire* shooter = engine::Shared::get<RaycastFire>();
            part->ApplyDamage(damage, Vec3{}, transform().position(), shooter ? &shooter->transform() : nullptr, true,
                              false);
            landing.send();
        }
        return;
    }
    HitResolution landing(struck, attacker, weapon, HitResolution::Kind::Bolt);
    if (auto* boss = struck.getComponent<enemyai::BossDamageReceiver>()) {
        boss->TakeDamage(enemyai::BossDamage{damage, &transform()});
    } else {
        sendMessageUpwards(struck, enemyai::EnemyNames::kDamageMessage, Value(damage),
                           SendOptions::DontRequireReceiver);
    }
    landing.send();
}
