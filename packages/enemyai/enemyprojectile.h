// A shot that flies: it travels along its forward axis at `speed`, and the
// first thing it meets on the way (never its own shooter) takes the hit as
// a hit-scan shot would. It removes itself on impact or after `lifetime`.
#pragma once
#include "engine/objects/component.h"
#include "engine/physics/layermask.h"
#include "packages/enemyai/shotdamage.h"

namespace enemyai {

class EnemyProjectile : public engine::Component {
    FPS_COMPONENT(EnemyProjectile)
public:
    EnemyProjectile();
    static const engine::FieldTable& publishedFields();

    float speed = 30.0f;
    float lifetime = 4.0f;
    float damage = 20.0f;

    // Handed over by the gun that fired it.
    void launch(const ShotSource& source, float damage, engine::LayerMask mask);

    ShotOutcome outcome = ShotOutcome::Nothing;

    void update() override;

private:
    ShotSource source_;
    engine::Ref<engine::Transform> shooter_;
    engine::LayerMask mask_;
    float age_ = 0;
};

}  // namespace enemyai
