// Wires a runner's engine to the game: the content folder the scene builders
// read, the build list of scenes and the analytics event log beside the store.
#pragma once
#include <string>
#include <vector>

#include "engine/loop/engine.h"

namespace app {

class SceneServices {
public:
    SceneServices(engine::Engine& eng, const std::string& storePath, const std::string& contentDir);
    // Analytics events recorded during this run, in order.
    std::vector<std::string> events() const;

private:
    engine::Engine& eng_;
};

}  // namespace app
