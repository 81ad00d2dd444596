// One kind of visible projectile the shared launcher can fire, filled in by
// the scene author. The copy of `bombPrefab` carries its own flight, impact
// and removal; the launcher only gives it its first push.
#pragma once
#include <string>

#include "engine/objects/template.h"
#include "engine/reflection/fields.h"

struct ProjectileKind {
    std::string name;
    // A rigid body.
    engine::Template bombPrefab;
    // Launch force range; every copy draws its own size.
    float min = 0.0f;
    float max = 0.0f;
    // Also launch `shotgunPellets` copies from the launcher's pellet point.
    bool shotgunBehavior = false;
    int shotgunPellets = 0;
    // Kept for scene files; nothing reads them.
    bool rapidFire = false;
    float rapidFireCooldown = 0.0f;
    bool hasShells = false;
};

// A projectile kind is published by its name.
template <>
struct engine::FieldCodec<ProjectileKind> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const ProjectileKind& k) { return k.name; }
};
