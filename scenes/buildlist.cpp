#include "scenes/buildlist.h"

#include "game/core/prefkey.h"
#include "game/core/scenelist.h"
#include "scenes/scenebuilders.h"
#include "scenes/soundtable.h"
#include "scenes/trainingground.h"

void registerScenes(engine::SceneDirector& director) {
    // The characters of the enemy package take their sounds from the bank too.
    soundtable::useForTheBank();
    director.add(SceneList::SplashIndex, SceneList::SplashSceneName, buildSplashScene);
    director.add(SceneList::MainMenuIndex, PrefKey::MainMenuSceneName, buildMainMenuScene);
    director.add(SceneList::UnusedIndex, SceneList::UnusedSceneName, buildUnusedScene);
    // The main menu's level list ("FpsGamePlay", by name) and the level map
    // (build index 3) both start a campaign level, so they are one scene: one
    // campaign to build and keep right, reachable both ways.
    director.add(SceneList::CampaignIndex, PrefKey::GamePlaySceneName, buildCampaignScene);
    director.add(SceneList::TDMIndex, PrefKey::TDMSceneName, buildTeamDeathmatchScene);
    director.add(SceneList::GrenadeIndex, PrefKey::GrenadeSceneName, buildGrenadeMatchScene);
    director.add(SceneList::CorridorsIndex, SceneList::CorridorsSceneName, buildTrainingGround);
    director.add(SceneList::ShowroomIndex, SceneList::ShowroomSceneName, buildShowroomScene);
}
