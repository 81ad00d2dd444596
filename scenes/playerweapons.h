// Everything the player fights with, added to the player rig: hit
// resolution and the grenade and melee arms on the view, the carried weapons
// under the weapon holder in weapon-number order (from the weapon table),
// automatic fire, the crosshair, the hit marker and the weapons panel on the
// HUD, and the weapon pickup on the body.
#pragma once

namespace engine {
class SceneObject;
}

namespace playerweapons {

// Names of the parts, for scene builders and tests.
inline constexpr const char* kGrenadeThrowerName = "GrenadeThrower";
inline constexpr const char* kMeleeArmName = "MeleeArm";
inline constexpr const char* kWeaponsPanelName = "WeaponsPanel";
inline constexpr const char* kHitMarkerName = "HitMarker";
inline constexpr const char* kKillMarkName = "KillMark";
inline constexpr const char* kWeaponAimName = "WeaponAim";
// The shop sells weapons 1 to 10; one panel icon each.
inline constexpr int kShopGuns = 10;

void addCombat(engine::SceneObject& body, engine::SceneObject& view, engine::SceneObject& holder,
               engine::SceneObject& hud);

}  // namespace playerweapons
