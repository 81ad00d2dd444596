// Gives a scene object the simple shape the renderer draws for it.
#pragma once
#include <string>

#include "engine/math/vec3.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/colour.h"
#include "engine/visual/shape.h"

namespace looks {

inline engine::Shape* shape(engine::SceneObject& o, engine::ShapeKind kind, engine::Vec3 size, engine::Colour colour,
                            const std::string& material = {}, bool glow = false) {
    auto* s = o.addComponent<engine::Shape>();
    s->kind = kind;
    s->size = size;
    s->colour = colour;
    s->material = material;
    s->glow = glow;
    return s;
}

// Muzzle flashes, tracers, explosions: drawn bright, without light or fog.
inline constexpr engine::Colour kFlash{1.0f, 0.8f, 0.3f, 1.0f};
inline constexpr engine::Colour kGunMetal{0.2f, 0.2f, 0.22f, 1.0f};
inline constexpr engine::Colour kBrass{0.8f, 0.65f, 0.2f, 1.0f};
// Marks left on surfaces: a hole and a splash of blood.
inline constexpr engine::Colour kHole{0.08f, 0.08f, 0.08f, 0.9f};
inline constexpr engine::Colour kBlood{0.45f, 0.02f, 0.02f, 0.95f};

}  // namespace looks
