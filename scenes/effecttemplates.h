// The templates of what a fight leaves in the scene: tracers, impact marks,
// spent cases, explosions, thrown grenades, crossbow bolts, rockets and the
// launcher's visible projectiles. Every copy removes itself after a short
// time, so a long match does not pile them up; none of them stops a shot.
#pragma once
#include <string>

#include "engine/objects/template.h"

namespace effecttemplates {

// Seconds each kind of copy stays in the scene.
inline constexpr float kTracerSeconds = 0.1f;
inline constexpr float kDecalSeconds = 8.0f;
inline constexpr float kBloodSeconds = 2.0f;
inline constexpr float kPlusParticlesSeconds = 1.0f;
inline constexpr float kCaseSeconds = 3.0f;

const engine::Template& tracer();
// A mark of the given surface; blood fades sooner than the rest.
engine::Template impact(const char* surface);
const engine::Template& plusParticles();
const engine::Template& spentCase();
const engine::Template& explosion();
const engine::Template& thrownGrenade();
const engine::Template& bolt();
const engine::Template& rocket();
// A visible projectile of the scene's launcher: a ball that flies and rolls
// where the launch pushes it, gone after `lifetime` seconds.
engine::Template launchedProjectile(const std::string& name, float lifetime);

}  // namespace effecttemplates
