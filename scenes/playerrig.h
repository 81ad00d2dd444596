// The player rig every gameplay scene places: the body with its mover and
// controllers, the view and weapon cameras, the weapon holder and the HUD.
// One template, so that a component added to the player later is added here
// once and every scene gets it.
#pragma once
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/objects/template.h"
#include "game/player/playernames.h"

namespace engine {
class SceneObject;
}

namespace playerrig {

// The pickups find the body by this name.
inline constexpr const char* kBodyName = playernames::kPlayerBodyName;
inline constexpr const char* kBodyTag = playernames::kPlayerTag;
// The body's own layer, so the headroom check above it does not see the body itself.
inline constexpr int kPlayerLayer = 8;

// Names of the parts, for the scene builders and the components that wire to them.
inline constexpr const char* kHeadName = "Head";
inline constexpr const char* kViewCameraName = "Main Camera";
inline constexpr const char* kWeaponCameraName = "Weapon Camera";
inline constexpr const char* kWeaponHolderName = "WeaponRoot";
inline constexpr const char* kHudName = "HUD";
inline constexpr const char* kHitDirectionCanvasName = "HitDirection";

const engine::Template& playerRigTemplate();

// Places a copy of the rig; returns the body (the rig's root).
engine::SceneObject* placePlayerRig(engine::Vec3 position, engine::Quat rotation = {});

}  // namespace playerrig
