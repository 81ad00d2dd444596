/*
 * Runs the splash as one sequence: start() only launches it, the wait spans later frames, and the
 * menu is loaded by build index once the published time has passed.
 */
#include "game/core/splashscreenmanager.h"

#include "engine/scenes/scenedirector.h"
#include "game/core/scenelist.h"

const engine::FieldTable& SplashScreenManager::publishedFields() {
    using C = SplashScreenManager;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, time),
    });
    return table;
}

void SplashScreenManager::start() { startSequence(showThenLoadMenu()); }

engine::Sequence SplashScreenManager::showThenLoadMenu() {
    // Game time, so a paused game holds the splash too.
    co_await engine::seconds(time);
    engine::Scenes::load(SceneList::MainMenuIndex);
}
