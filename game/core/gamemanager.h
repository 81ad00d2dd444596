// The per-scene service object of every gameplay scene: the pause panel, the
// view-sensitivity slider, the kill-flare and head-shot banners, the reload
// indicator the weapons show, the pickup sound and the per-map scene data the
// team match lays out. It hears the player's death and head-shot kills
// through the game events. Scene builders set the references; any of them may
// stay empty, and what needs a missing one is skipped.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"

namespace engine {
class AudioSource;
class SceneObject;
class Slider;
class Transform;
}  // namespace engine
class LookController;

class GameManager : public engine::Component {
    FPS_COMPONENT(GameManager)
public:
    GameManager();
    static const engine::FieldTable& publishedFields();


    // Start listens to the slider's change event itself (scene builders need
    // not wire it), then loads the saved sensitivity.
    void awake() override;
    void start() override;
    // Escape pauses, and on the pause panel resumes.
    void update() override;

    // Time scale 0, pause panel shown, HUD hidden; the mode hears it (pauseChanged)
    // and hides the rest of its HUD.
    void GamePause();
    // Time scale 1, pause panel hidden, HUD shown.
    void GameResume();
    // Leaves the pause, then loads the active scene again by its build index
    // (nothing while another load is under way).
    void restart();
    void ApplicationQuit();
    // Slider change event. Reads the slider itself (the argument is ignored),
    // applies the value to both look controllers and saves it for both axes.
    void SetCameraSensitivity(float sensitivity);
    // Puts the saved sensitivity on the slider, or the tilt controller's own
    // when none is saved; the slider's change event then applies it.
    void LoadCameraSensitivity();
    // 0, 1, 2 show that map alone; any other index changes nothing.
    void MapEnable(int index);
    // Banners: shown for one second of game time, so a pause holds them.
    engine::Sequence HeadshotShow();
    engine::Sequence killFlareActive();

    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<LookController> cameraManager;
    engine::Ref<LookController> playerRotateManager;
    engine::Ref<engine::Slider> cameraSensitivitySlider;
    engine::Ref<engine::SceneObject> killFlare;
    // Raised by any kill source that wants the flare; served and cleared next frame.
    bool enemyDie = false;
    engine::Ref<engine::SceneObject> headshot;
    engine::Ref<engine::SceneObject> reloading;
    engine::Ref<engine::AudioSource> GameManagerSource;
    engine::AudioClip pickup;
    engine::Ref<engine::SceneObject> playerUI;

    std::vector<engine::Ref<engine::Transform>> playerSpawnsMap1;
    std::vector<engine::Ref<engine::Transform>> enemySpawnsMap1;
    std::vector<engine::Ref<engine::Transform>> friendSpawnsMap1;
    std::vector<engine::Ref<engine::Transform>> playerSpawnsMap2;
    std::vector<engine::Ref<engine::Transform>> enemySpawnsMap2;
    std::vector<engine::Ref<engine::Transform>> friendSpawnsMap2;
    std::vector<engine::Ref<engine::Transform>> playerSpawnsMap3;
    std::vector<engine::Ref<engine::Transform>> enemySpawnsMap3;
    std::vector<engine::Ref<engine::Transform>> friendSpawnsMap3;

    engine::Ref<engine::SceneObject> map1;
    engine::Ref<engine::SceneObject> map2;
    engine::Ref<engine::SceneObject> map3;
    engine::Ref<engine::SceneObject> deathAnimation1;
    engine::Ref<engine::SceneObject> deathAnimation2;
    engine::Ref<engine::SceneObject> deathAnimation3;
    engine::Ref<engine::SceneObject> startingCutScen1;
    engine::Ref<engine::SceneObject> startingCutScen2;
    engine::Ref<engine::SceneObject> startingCutScen3;

    // Sky material names; nothing reads them.
    std::string nightSkybox;
    std::string daySkybox;

private:
    bool paused() const;
    void togglePause();
    engine::Sequence showFor(engine::Ref<engine::SceneObject> banner);

    bool sensitivityLoaded_ = false;  // the slider shows the saved value, not its scene default
};
