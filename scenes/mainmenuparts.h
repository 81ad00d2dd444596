// The pieces of the main-menu scene, each built by its own function so the
// scene builder reads as the list of what the menu holds.
#pragma once
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"

namespace engine {
class Button;
}
class GameSettings;
class GunsSelection;
class MainMenuController;
class MenuManager;

namespace mainmenuparts {

// Names the demo scripts and tests find the parts by.
inline constexpr const char* kCanvasName = "MenuCanvas";
inline constexpr const char* kGunsShopName = "GunsShop";
inline constexpr const char* kLevelMapName = "LevelMap";
inline constexpr const char* kSettingsName = "Settings";

// Lists `close` as an overlay's close control, which the Escape key presses.
void closeKey(MainMenuController& menu, engine::Button* close);

// The guns shop page and its turntable; `menu` opens it from the main page.
GunsSelection* addGunsShop(engine::Scene& scene, engine::Transform* canvas, MainMenuController& menu,
                           MenuManager& strip);
// The daily-reward panel (the menu's DailyReward overlay) and the run-long reward state.
void addDailyReward(engine::Scene& scene, engine::Transform* canvas, MainMenuController& menu);
// The campaign's level map, opened from the main page; picks load the campaign.
void addLevelMap(engine::Scene& scene, engine::Transform* canvas, engine::SceneObject& mainPage,
                 engine::SceneObject& loadingScreen, MainMenuController& menu);
// The yes/no dialog and the rate, more-games and privacy buttons on the main page.
void addPopUps(engine::Scene& scene, engine::Transform* canvas, engine::SceneObject& mainPage,
               MainMenuController& menu);
// The settings panel that `settings` (made before the menu) switches, the
// voice-over and a named character on the main page.
void addSettingsAndAudio(engine::Scene& scene, engine::Transform* canvas, engine::SceneObject& mainPage,
                         MainMenuController& menu, GameSettings& settings);

}  // namespace mainmenuparts
