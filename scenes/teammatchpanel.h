// The team-match panel of the main menu and the roster behind it: two columns
// of player slots (team A with the player, team B), the two start buttons
// (team deathmatch, grenade match) and the roster object that survives into
// the match. The main menu's team-match page shows `panel` (the menu's
// `TDM_Panel`); the panel starts hidden, with both start buttons showing.
#pragma once
#include "engine/objects/scene.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class TDMPlayersHandlerScript;

namespace teammatchpanel {

inline constexpr const char* kPanelName = "TDM_Panel";
inline constexpr const char* kRosterName = "TDMPlayersHandler";
inline constexpr const char* kStartButtonName = "BtnStart";
inline constexpr const char* kGrenadeStartButtonName = "BtnStart_GrenadeMode";

}  // namespace teammatchpanel

struct TeamMatchPanel {
    engine::SceneObject* panel = nullptr;
    TDMPlayersHandlerScript* roster = nullptr;
};

// `loadingScreen` is the menu's loading screen, which the grenade-match start shows.
TeamMatchPanel addTeamMatchPanel(engine::Scene& scene, engine::Transform& canvas, engine::SceneObject* loadingScreen);
