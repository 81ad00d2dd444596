#include "app/sceneservices.h"

#include "app/contentfiles.h"
#include "app/options.h"
#include "packages/services/analyticsservice.h"
#include "scenes/buildlist.h"
#include "scenes/contenttable.h"

namespace app {

SceneServices::SceneServices(engine::Engine& eng, const std::string& storePath, const std::string& contentDir)
    : eng_(eng) {
    std::vector<std::string> problems;
    ContentTables& tables = eng.system<ContentTables>();
    for (const ContentFile& file : readContentTables(contentDir, problems)) {
        const std::string problem = tables.provide(file.name, file.text, file.path);
        if (!problem.empty()) problems.push_back(problem);
    }
    for (const std::string& p : problems) eng.log().write(p, true);
    registerScenes(eng.director());
    eng.system<services::AnalyticsService>().setEventLogPath(eventLogPathFor(storePath));
}

std::vector<std::string> SceneServices::events() const { return eng_.system<services::AnalyticsService>().events(); }

}  // namespace app
