// The pause panel and the way out of the match.
#include "game/teammatch/spawnmanager.h"

#include <filesystem>
#include <string>

#include "engine/app/application.h"
#include "engine/app/screencapture.h"
#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "engine/time/time.h"
#include "game/core/prefkey.h"
#include "game/core/sceneloads.h"
#include "game/core/showobject.h"
#include "game/teammatch/spawnmanagerparts.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"

using namespace engine;
using namespace matchparts;

void SpawnManager::OnPauseClick() {
    Time::setTimeScale(0.0f);
    show(PausePanel, true);
    showPlayerCanvas(false);
}

void SpawnManager::Resume() {
    Time::setTimeScale(1.0f);
    show(PausePanel, false);
    showPlayerCanvas(true);
}

// A second press, or one while another load is under way, leaves the match
// as the first press left it: one load, and the roster kept for a restart.
void SpawnManager::Home() {
    std::shared_ptr<LoadOperation> op = SceneLoads::loadAsync(PrefKey::MainMenuSceneName);
    if (!op) return;
    Time::setTimeScale(1.0f);
    show(GameCompletePanel, false);
    // The menu builds a fresh roster.
    if (TDMPlayersHandlerScript* r = roster()) destroy(&r->object().transform().root()->object());
    showLoading(loading, std::move(op));
}

void SpawnManager::Restart() {
    std::shared_ptr<LoadOperation> op = SceneLoads::loadAsync(Scenes::activeName());
    if (!op) return;
    Time::setTimeScale(1.0f);
    show(GameCompletePanel, false);
    showLoading(loading, std::move(op));
}

void SpawnManager::NativeShareBtn() {
    const std::string path = (std::filesystem::path(App::temporaryCachePath()) / kScreenshotFile).string();
    ScreenCapture::current().captureAtEndOfFrame(path);
}
