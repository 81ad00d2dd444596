// The one way the game's buttons and timers leave a scene. A load that is
// asked for while another is under way (a start pressed twice, a restart
// pressed while home is loading) is refused with one log line, so a scene is
// left once and one match starts. An accepted load first tells the game
// (`GameEvents::sceneLoadStarting`), so what an object kept across loads
// started in this scene (the roster's reveal and start delay) ends with it.
#pragma once
#include <memory>
#include <string>

#include "engine/scenes/scenedirector.h"

struct SceneLoads {
    // A load has been asked for and has not replaced the scene yet.
    static bool underway();

    // Immediate loads, at the end of this frame; false when refused.
    static bool load(int buildIndex);
    static bool load(const std::string& name);
    // A background load; empty when refused.
    static std::shared_ptr<engine::LoadOperation> loadAsync(const std::string& name);
};
