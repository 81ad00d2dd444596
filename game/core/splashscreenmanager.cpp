#include "game/core/splashscreenmanager.h"

#include "engine/scenes/scenedirector.h"
#include "game/core/scenelist.h"

SplashScreenManager::SplashScreenManager() { field("time", time); }

void SplashScreenManager::start() { startSequence(showThenLoadMenu()); }

engine::Sequence SplashScreenManager::showThenLoadMenu() {
    // Game time, so a paused game holds the splash too.
    co_await engine::seconds(time);
    engine::Scenes::load(SceneList::MainMenuIndex);
}
