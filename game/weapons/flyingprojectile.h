// A launched crossbow bolt or rocket. It flies from where it was made along
// its forward axis (a bolt drops under gravity, a rocket flies straight),
// sweeping a ray ahead of it each physics step. Where the ray meets
// something it lands: a rocket leaves its explosion there, a bolt deals its
// damage and sticks in what it hit. Either way it removes itself; one that
// meets nothing is removed after `lifetime`. Its hits, and its explosion's,
// are credited to `attacker` with weapon number `weapon` (the gun that
// launched it sets both).
#pragma once
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/template.h"
#include "engine/physics/layermask.h"
#include "engine/physics/raycasthit.h"
#include "packages/enemyai/attackerrecord.h"
#include "packages/enemyai/hitrecord.h"

class FlyingProjectile : public engine::Component {
    FPS_COMPONENT(FlyingProjectile)
public:
    static const engine::FieldTable& publishedFields();

    void awake() override;
    void fixedUpdate() override;

    float speed = 40.0f;
    bool useGravity = false;
    float lifetime = 8.0f;
    // A bolt's damage on landing; 0 for a rocket, whose explosion does the harm.
    float damage = 0.0f;
    // Left where it lands (a rocket's explosion); none for a bolt.
    engine::Template explosion;
    // How long a landed bolt stays in what it hit.
    float stuckSeconds = 3.0f;
    engine::LayerMask mask = engine::LayerMask::defaultLayers();
    enemyai::AttackerRecordPtr attacker;
    int weapon = enemyai::HitRecord::kNoWeapon;
    bool landed = false;
    engine::Vec3 velocity{};

private:
    void land(const engine::RaycastHit& hit);
    void hurt(const engine::RaycastHit& hit);
};
