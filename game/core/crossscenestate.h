// The menu choices a team match reads after the menu scene is gone. They live
// for the whole process (never saved, never reset by a scene load). The menu
// publishes them under its own names (`MainMenuController.SelectedMode`,
// `MenuManager.selectedMode`), which refer to these.
#pragma once

struct CrossSceneState {
    // 0, 1, 2: the first three mode buttons; 2 also for a team deathmatch, 3 for a grenade match.
    static inline int SelectedMode = 0;
    // Team-match map: 0, 1 or 2. The match logs an error for any other value.
    static inline int teamMatchMap = 0;

    static constexpr int kTeamDeathmatchMode = 2;
    static constexpr int kGrenadeMatchMode = 3;
};
