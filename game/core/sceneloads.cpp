/*
 * Each load passes through begin(), which refuses it while the director has one pending and
 * otherwise raises sceneLoadStarting. Only then is Scenes asked for the load, so listeners run
 * while the old scene is still in place.
 */
#include "game/core/sceneloads.h"

#include "engine/log/log.h"
#include "engine/loop/engine.h"
#include "game/core/gameevents.h"

using namespace engine;

namespace {

// Refuses the load of `what` while another one is under way; otherwise tells
// the game that this scene is being left.
bool begin(const std::string& what) {
    if (SceneLoads::underway()) {
        Log::info("A scene load is already under way; " + what + " is not loaded");
        return false;
    }
    // Raised after the check, so a refused load ends nothing in the scene that stays.
    GameEvents::current().sceneLoadStarting.raise();
    return true;
}

std::string byIndex(int buildIndex) { return "build index " + std::to_string(buildIndex); }
std::string byName(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

bool SceneLoads::underway() {
    Engine* e = Engine::running();
    return e && e->director().pending().has_value();
}

bool SceneLoads::load(int buildIndex) {
    if (!begin(byIndex(buildIndex))) return false;
    Scenes::load(buildIndex);
    return true;
}

bool SceneLoads::load(const std::string& name) {
    if (!begin(byName(name))) return false;
    Scenes::load(name);
    return true;
}

std::shared_ptr<LoadOperation> SceneLoads::loadAsync(const std::string& name) {
    // The empty result can go straight to Loading::LoadScene, whose update then leaves the bar
    // alone.
    if (!begin(byName(name))) return nullptr;
    return Scenes::loadAsync(name);
}
