// What the scene builders place for a fight beside the player rig: the
// scene's launcher of visible projectiles (the guns rely on it) and the
// pickups: weapons (by layer), ammunition clips and grenades.
#pragma once
#include "engine/math/vec3.h"
#include "engine/objects/scene.h"

namespace engine {
class SceneObject;
}

namespace combatprops {

// The launcher, its launch points riding on the player's view.
void placeProjectileLauncher(engine::Scene& scene, engine::SceneObject& player);

// A weapon pickup: walking into it hands the player the weapon its layer holds (24, 25 or 26).
engine::SceneObject* placeWeaponPickup(engine::Scene& scene, const char* name, int layer, engine::Vec3 at);
// `ammo` reserve cartridges for weapon `weaponNumber`.
engine::SceneObject* placeAmmoPickup(engine::Scene& scene, const char* name, int weaponNumber, int ammo,
                                     engine::Vec3 at);
engine::SceneObject* placeGrenadePickup(engine::Scene& scene, const char* name, engine::Vec3 at);

}  // namespace combatprops
