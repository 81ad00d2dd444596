// "FpsGamePlay": the campaign level. One walled square arena holds both maps;
// each map lays its own ground and the buildings, ramps and cover of its
// layout in content/maps.json ("campaign1", "campaign2"), and adds its own
// player spawn points, enemy spawn points and boss cut scenes. Only the shown
// map is baked into the navigation mesh. Enemies come from the wave spawner at the far side, the
// player starts at the near side.
#pragma once
#include "engine/objects/scene.h"

namespace campaignscene {

// Names of the objects other builders and the tests wire to.
inline constexpr const char* kCompletePanelName = "CompletePanel";
inline constexpr const char* kFailPanelName = "FailPanel";
inline constexpr const char* kPausePanelName = "PausePanel";
inline constexpr const char* kMap1Name = "Map1";
inline constexpr const char* kMap2Name = "Map2";

// The walkable floor spans -kArenaHalfSize..kArenaHalfSize on X and Z at y = 0.
inline constexpr float kArenaHalfSize = 30.0f;

}  // namespace campaignscene
