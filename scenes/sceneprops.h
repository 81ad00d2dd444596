// The small pieces of scene content the gameplay scenes share, placed where a
// player meets them: the player's footsteps (played by the events of its walk
// clip) and the collider at the side of its head; the HUD's reload spinner and
// head-shot mark; the victory fanfare of the result panels (played by the
// event of the panel's entrance clip); the "MATCH OVER" line that goes as the
// result panel comes; and the weapon crates on the ground.
#pragma once
#include "engine/math/vec3.h"
#include "engine/objects/scene.h"

namespace engine {
class SceneObject;
}

namespace sceneprops {

// Names the tests and the components wire to.
inline constexpr const char* kFootstepClip = "stride";
inline constexpr const char* kLeanColliderName = "LeanCollider";
inline constexpr const char* kReloadSpinnerName = "ReloadSpinner";
inline constexpr const char* kHeadshotMarkName = "HeadshotMark";
inline constexpr const char* kVictorySoundName = "VictorySound";

// On the player rig's body (its head and view must be there).
void addPlayerProps(engine::SceneObject& body);

// A weapon crate: walking into it marks weapon `weaponNumber` as the player's own.
engine::SceneObject* placeWeaponCrate(engine::Scene& scene, const char* name, int weaponNumber, engine::Vec3 at);

// On the gameplay manager: the source its weapon pickups play their sound on.
void addPickupSound(engine::Scene& scene);
// After the campaign scene's managers are built.
void placeCampaignProps(engine::Scene& scene);
// After a team-match scene's managers are built.
void placeMatchProps(engine::Scene& scene);

}  // namespace sceneprops
