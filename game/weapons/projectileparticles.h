// The scene's one launcher of visible projectiles. The weapons call `Fire` on
// the shared instance for every shot and mark `firing` after a shot (and clear
// it on a blocked attempt); `firingTimer` adds up the frame time while it is set.
#pragma once
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "game/weapons/projectilekind.h"

namespace engine {
class Transform;
}

class ProjectileParticles : public engine::Component {
    FPS_COMPONENT(ProjectileParticles)
public:
    ProjectileParticles();
    static const engine::FieldTable& publishedFields();

    void start() override;
    void update() override;

    // Launches the current kind: one copy at `spawnLocator` and, for a pellet
    // kind, `shotgunPellets` more at `shotgunLocator`.
    void Fire();
    // Steps the current kind by `value`, wrapping to the last kind below 0 and
    // to the first at or past the end.
    void Switch(int value);


    // Their forward axes are the launch directions.
    engine::Ref<engine::Transform> spawnLocator;
    engine::Ref<engine::Transform> shotgunLocator;
    std::vector<ProjectileKind> bombList;
    int bombType = 0;
    bool firing = false;
    float firingTimer = 0.0f;

private:
    void launch(const ProjectileKind& kind, engine::Transform& locator);
    // Bad scene data is reported once, not on every shot of a machine gun.
    void reportOnce(const char* what);
    bool reported_ = false;
};
