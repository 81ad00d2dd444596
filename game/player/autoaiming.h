// Aim assistance on the view camera. Each physics step it sweeps a sphere
// straight ahead for an enemy's lock-on box; once it finds one it locks: the
// view and the weapon holder swing towards the box over about two seconds
// while the look controllers leave the view alone. Any look input breaks the
// lock. Hit resolution drops the target on a kill and blocks new locks for a
// while (`targetNull`); the lock flag itself stays until the next look input,
// so the view rests where the kill left it.
#pragma once
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/transform.h"
#include "engine/physics/layermask.h"
#include "engine/sequences/sequence.h"
#include "packages/enemyai/enemylayers.h"

class AutoAiming : public engine::Component {
    FPS_COMPONENT(AutoAiming)
public:
    AutoAiming();
    static const engine::FieldTable& publishedFields();

    void start() override;
    void fixedUpdate() override;

    // One search ahead; locks on when it finds a lock-on box.
    void checkTarget();
    // Raises the snap progress `x` from 0.05 to 1 over about two seconds.
    engine::Sequence settarsnap();


    float sphereRadius = 0.5f;
    float maxDistance = 100.0f;
    engine::LayerMask layerMask = engine::LayerMask::layer(enemyai::EnemyLayers::kHitBox);
    // The weapon holder; it turns towards the target in the horizontal plane only.
    engine::Ref<engine::Transform> weapons;
    // The hit box locked onto, if any.
    engine::Ref<engine::Transform> target;
    // While true the look controllers leave the view to the assistance.
    bool locked = false;
    // Kept for scene files; nothing reads it.
    engine::Vec3 keptTarget{};
    // While true no new lock is taken (set for a while after a kill).
    bool targetNull = false;
    // The points the weapon holder and the view look at, closing on the target.
    engine::Vec3 tmp{};
    engine::Vec3 tmp1{};
    // Snap progress, 0 to 1: the share of the remaining gap closed per physics step.
    float x = 0.0f;

private:
    void snapTowardsTarget();

    engine::SequenceHandle snap_;
};
