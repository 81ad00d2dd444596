// What outlives a scene load: one table per engine (a run, or one test),
// never saved. Beside each item: how long it lives and what resets it; a
// scene load resets none of them. The menu and the campaign publish them under
// their data-model names (`MainMenuController.SelectedMode`,
// `MenuManager.selectedMode`, `CampaignModeManager.checkCompletor`...), which
// read and write these.
#pragma once
#include "engine/loop/enginesystem.h"

namespace engine {
class Engine;
}

class CrossSceneState : public engine::EngineSystem {
public:
    static constexpr int kTeamDeathmatchMode = 2;
    static constexpr int kGrenadeMatchMode = 3;

    explicit CrossSceneState(engine::Engine& /*engine*/) {}
    // The running engine's; throws with no running engine.
    static CrossSceneState& current();

    // The menu's choices, set in the menu and read by the scene it loads; each
    // holds until the menu chooses again.
    // 0, 1, 2: the first three mode buttons; 2 also for a team deathmatch, 3 for a grenade match.
    int menuMode = 0;
    // Team-match map: 0, 1 or 2. The match logs an error for any other value.
    int teamMatchMap = 0;
    // Entry of the level list that is selected.
    int selectedLevel = 0;
    // Weapon button chosen on the weapons page.
    int selectedWeapon = 0;
    // The look sensitivity of the menu's slider.
    float sensitivity = 0.0f;
    // Flag index held while the name pop-up is open.
    int flagChoice = 0;

    // The campaign level's flags. The campaign manager sets the quota and clears
    // both flags when a level starts; each flag is cleared again once the
    // manager has shown its panel.
    // Enemies still to kill in the level.
    int enemiesLeft = 0;
    // The level is complete: raised by the quota and by the boss's removal (the
    // game events' `bossGone`).
    bool levelComplete = false;
    // Raised in every frame the player is dead and no mode respawns it (the
    // game events' `playerLost`).
    bool playerDied = false;
    // Published and kept for scene files; nothing reads it.
    int enemyDeadCount = 0;
};
