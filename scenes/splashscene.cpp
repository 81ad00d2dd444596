#include "engine/ui/canvas.h"
#include "game/core/splashscreenmanager.h"
#include "scenes/menuwidgets.h"
#include "scenes/scenebuilders.h"
#include "scenes/scenecamera.h"
#include "scenes/soundtable.h"

namespace {

// The splash card: the game's name on a dark screen while the main menu waits its turn.
void addSplashCard(engine::Scene& scene) {
    using menuwidgets::kCentred;
    engine::SceneObject* canvas = scene.createObject("SplashCanvas");
    canvas->addComponent<engine::Canvas>();
    engine::SceneObject* card =
        menuwidgets::panel(scene, "SplashCard", &canvas->transform(), kCentred, engine::Colour::fromBytes(12, 16, 28));
    menuwidgets::label(scene, "Title", &card->transform(), {{0.5f, 0.5f}, {0, 60}, {1400, 200}}, "FPS", 140);
    menuwidgets::label(scene, "Tagline", &card->transform(), {{0.5f, 0.5f}, {0, -90}, {1400, 80}},
                       "Campaign  -  Team Deathmatch  -  Grenade Match", 40);
}

}  // namespace

void buildSplashScene(engine::Scene& scene) {
    addMainCamera(scene);
    addSplashCard(scene);
    soundtable::readIntoTheBank();
    // Its `time` is the designer's, from content/tunables.json.
    scene.createObject("SplashScreenManager")->addComponent<SplashScreenManager>();
}
