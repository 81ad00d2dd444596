#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "game/core/analyticsstartup.h"
#include "game/core/loading.h"
#include "scenes/scenebuilders.h"
#include "scenes/scenecamera.h"
#include "scenes/teammatchpanel.h"

void buildMainMenuScene(engine::Scene& scene) {
    addMainCamera(scene);
    scene.createObject("Analytics")->addComponent<AnalyticsStartup>();

    engine::SceneObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();

    // Hidden until a start button shows it and hands its bar a background load.
    engine::SceneObject* screen = scene.createObject("LoadingScreen", &canvas->transform());
    auto* loading = screen->addComponent<Loading>();
    engine::SceneObject* bar = scene.createObject("LoadingBar", &screen->transform());
    loading->loadingBar = bar->addComponent<engine::Slider>();
    screen->setActive(false);

    addTeamMatchPanel(scene, canvas->transform(), screen);
}
