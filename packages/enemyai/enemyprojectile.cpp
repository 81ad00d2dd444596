/*
 * Moves a projectile forward frame by frame, testing the stretch it is about to cross before
 * moving. launch() supplies the damage, mask and shooter; each update() then ends in a hit or a
 * step forward, with removal once its age is up.
 */
#include "packages/enemyai/enemyprojectile.h"

#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "packages/enemyai/enemylayers.h"
#include "packages/enemyai/rayfilter.h"

namespace enemyai {

const engine::FieldTable& EnemyProjectile::publishedFields() {
    using C = EnemyProjectile;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, speed),
        FPS_FIELD(C, lifetime),
        FPS_FIELD(C, damage),
    });
    return table;
}

EnemyProjectile::EnemyProjectile() : mask_(EnemyLayers::shotMask()) {}

void EnemyProjectile::launch(const ShotSource& source, float amount, engine::LayerMask mask) {
    source_ = source;
    shooter_ = source.shooter;
    damage = amount;
    mask_ = mask;
}

void EnemyProjectile::update() {
    float dt = engine::Time::deltaTime();
    engine::Vec3 from = transform().position();
    engine::Vec3 forward = transform().forward();
    // Also the length of the ray below: at speed 30 and a 0.02 s frame it covers 0.6, so thin
    // things aren't skipped.
    float step = speed * dt;
    if (auto hit = RayFilter::firstHitOutside(from, forward, step, mask_, shooter_.get())) {
        // The shooter may be gone by now, so the pointer is taken again from the Ref.
        source_.shooter = shooter_.get();
        source_.direction = forward;
        outcome = ShotDamage::apply(*hit, damage, source_);
        engine::destroy(&object());
        return;
    }
    transform().setPosition(from + forward * step);
    age_ += dt;
    if (age_ >= lifetime) engine::destroy(&object());
}

}  // namespace enemyai
