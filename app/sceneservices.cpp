/*
 * Points the scene tables, the director and the analytics log at one run's paths, then reads the
 * recorded events back from the same engine, which must outlive this object.
 */
#include "app/sceneservices.h"

#include "app/options.h"
#include "packages/services/analyticsservice.h"
#include "scenes/buildlist.h"
#include "scenes/contentfolder.h"

namespace app {

SceneServices::SceneServices(engine::Engine& eng, const std::string& storePath, const std::string& contentDir)
    : eng_(eng) {
    // The scene builders read their tables from here (scenes/contentfolder.h).
    contentfolder::set(contentDir);
    registerScenes(eng.director());
    eng.system<services::AnalyticsService>().setEventLogPath(eventLogPathFor(storePath));
}

std::vector<std::string> SceneServices::events() const { return eng_.system<services::AnalyticsService>().events(); }

}  // namespace app
