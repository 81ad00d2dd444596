// What the scene builders place for a fight beside the player rig: the
// scene's launcher of visible projectiles (the guns rely on it) and the
// pickups: weapons (by layer), ammunition clips, grenades, and the ammunition
// spots that fill again after the player has emptied them.
#pragma once
#include <string>
#include <vector>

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

// What an ammunition spot holds: for the weapon in hand, `clips` of its clips
// (content/weapons.json's "clipSize"), back `respawnSeconds` after it is taken.
// content/gameplay.json ("ammoSpots": { "clips", "respawn" }) sets both.
struct AmmoSupply {
    std::vector<int> ammoByWeapon;
    float respawnSeconds = 20.0f;
};
AmmoSupply ammoSupply();

// An ammunition spot on the ground at `at`: the one supply of a match that never runs dry.
engine::SceneObject* placeAmmoSpot(engine::Scene& scene, const std::string& name, engine::Vec3 at,
                                   const AmmoSupply& supply);

}  // namespace combatprops
