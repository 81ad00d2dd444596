#include "app/sceneservices.h"

#include "app/options.h"
#include "packages/services/analyticsservice.h"
#include "scenes/buildlist.h"

namespace app {

SceneServices::SceneServices(engine::Engine& eng, const std::string& storePath, const std::string& contentDir)
    : eng_(eng) {
    (void)contentDir;  // the scenes read their tables through the field overrides for now
    registerScenes(eng.director());
    eng.system<services::AnalyticsService>().setEventLogPath(eventLogPathFor(storePath));
}

std::vector<std::string> SceneServices::events() const { return eng_.system<services::AnalyticsService>().events(); }

}  // namespace app
