// The team-match scenes ("Gameplay 1" and "GrenadeMatch"): three maps, each a
// walled yard with the buildings, ramps and cover of its layout in
// content/maps.json ("yard1" to "yard3"), four spawn points per side and for the
// player, a death camera and an opening cut scene; the match HUD (scores,
// objective line, clock, count-down, kill feed, local-kill list), the pause
// and result panels, the player rig and the bots of both teams. The two
// scenes share this builder and differ in their yards.
#pragma once
#include "engine/objects/scene.h"

namespace matchscene {

inline constexpr const char* kCanvasName = "MatchCanvas";
inline constexpr const char* kResultPanelName = "GameCompletePanel";
inline constexpr const char* kCountDownPanelName = "CountDownPannel";
inline constexpr const char* kPausePanelName = "PausePanel";
inline constexpr const char* kKillFeedPanelName = "KillfeedPanel";
inline constexpr const char* kLocalKillPanelName = "LocalKillPanel";
inline constexpr int kMapCount = 3;
// Map k's yard is centred at x = k * kMapSpacing: far enough apart that no
// sight, shot or spawn check reaches from one yard into another.
inline constexpr float kMapSpacing = 200.0f;
inline constexpr float kYardHalfSize = 30.0f;

enum class Yards { TeamDeathmatch, GrenadeMatch };

void build(engine::Scene& scene, Yards yards);

}  // namespace matchscene
