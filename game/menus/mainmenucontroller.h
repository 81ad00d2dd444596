// The main menu. For now only its cross-scene state: the menu choices that a
// match reads after the menu scene is gone. They live for the whole process
// (never saved, never reset by a scene load).
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "game/core/crossscenestate.h"

namespace engine {
class SceneObject;
}

class MainMenuController : public engine::Component {
    FPS_COMPONENT(MainMenuController)
public:
    // 0, 1, 2: the first three mode buttons; 2 also for a team deathmatch, 3 for a grenade match.
    static inline int& SelectedMode = CrossSceneState::SelectedMode;
    // Entry of the level list that is selected.
    static inline int SelectedLevel = 0;
    // Weapon button chosen on the weapons page.
    static inline int selectWeapon = 0;
    static inline float SensitivityValue = 0.0f;
    // Flag index held while the name pop-up is open.
    static inline int TempFlagIndex = 0;

    // The menu of the current scene; empty in every other scene.
    static inline engine::Ref<MainMenuController> Instance{"MainMenuController.Instance"};

    // The team-match panel and the depth of the page stack the back button unwinds.
    engine::Ref<engine::SceneObject> TDM_Panel{"MainMenuController.TDM_Panel"};
    int backBtnCounter = 0;

    MainMenuController();

    void awake() override;
};
