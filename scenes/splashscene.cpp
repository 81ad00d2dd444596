#include "game/core/splashscreenmanager.h"
#include "scenes/scenebuilders.h"
#include "scenes/scenecamera.h"

void buildSplashScene(engine::Scene& scene) {
    addMainCamera(scene);
    // Its `time` is the designer's, from content/tunables.json.
    scene.createObject("SplashScreenManager")->addComponent<SplashScreenManager>();
}
