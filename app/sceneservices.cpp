#include "app/sceneservices.h"

#include "app/options.h"

namespace app {

SceneServices::SceneServices(engine::Engine& eng, const std::string& storePath, const std::string& contentDir)
    : eng_(eng) {
    (void)storePath;
    (void)contentDir;
}

std::vector<std::string> SceneServices::events() const { return {}; }

}  // namespace app
