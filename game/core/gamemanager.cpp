/*
 * Runs the scene's pause, its short banners, the choice of map and the look sensitivity. Named
 * operations expose these to callers, while game events and the per-frame step also start banners.
 * Pausing sets the time scale, swaps the player's UI for the pause panel and then raises the pause
 * event; the panel's active flag serves as the pause state. The sensitivity goes from the saved
 * value to the slider, and from the slider to the look controllers and back into the save.
 */
#include "game/core/gamemanager.h"

#include "engine/audio/audiosource.h"
#include "engine/controls/controls.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "game/core/gameevents.h"
#include "game/core/lookcontroller.h"
#include "game/core/quitapplication.h"
#include "game/core/savedkeys.h"
#include "game/core/sceneloads.h"
#include "game/core/showobject.h"

using namespace engine;

namespace {

constexpr float kBannerSeconds = 1.0f;
constexpr float kRunningTimeScale = 1.0f;
constexpr float kPausedTimeScale = 0.0f;

}  // namespace

const engine::FieldTable& GameManager::publishedFields() {
    using C = GameManager;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<GameManager>()},
        FPS_FIELD(C, pausePanel),
        FPS_FIELD(C, cameraManager),
        FPS_FIELD(C, playerRotateManager),
        FPS_FIELD(C, cameraSensitivitySlider),
        FPS_FIELD(C, killFlare),
        FPS_FIELD(C, enemyDie),
        FPS_FIELD(C, headshot),
        FPS_FIELD(C, reloading),
        FPS_FIELD(C, GameManagerSource),
        FPS_FIELD(C, pickup),
        FPS_FIELD(C, playerUI),
        {"_playerSpawnpointForMap1", &C::playerSpawnsMap1},
        {"_enemySpawnpointForMap1", &C::enemySpawnsMap1},
        {"_friendSpawnpointForMap1", &C::friendSpawnsMap1},
        {"_playerSpawnpointForMap2", &C::playerSpawnsMap2},
        {"_enemySpawnpointForMap2", &C::enemySpawnsMap2},
        {"_friendSpawnpointForMap2", &C::friendSpawnsMap2},
        {"_playerSpawnpointForMap3", &C::playerSpawnsMap3},
        {"_enemySpawnpointForMap3", &C::enemySpawnsMap3},
        {"_friendSpawnpointForMap3", &C::friendSpawnsMap3},
        FPS_FIELD(C, map1),
        FPS_FIELD(C, map2),
        FPS_FIELD(C, map3),
        FPS_FIELD(C, deathAnimation1),
        FPS_FIELD(C, deathAnimation2),
        FPS_FIELD(C, deathAnimation3),
        FPS_FIELD(C, startingCutScen1),
        FPS_FIELD(C, startingCutScen2),
        FPS_FIELD(C, startingCutScen3),
        FPS_FIELD(C, nightSkybox),
        FPS_FIELD(C, daySkybox),
    });
    return table;
}

GameManager::GameManager() {
    // Done in the constructor, so the slot is filled before awake() adds listeners that test it at
    // each event.
    engine::Shared::set(this);

    operation("GamePause", [this](const Value&) { GamePause(); });
    operation("GameResume", [this](const Value&) { GameResume(); });
    operation("restart", [this](const Value&) { restart(); });
    operation("ApplicationQuit", [this](const Value&) { ApplicationQuit(); });
    operation("SetCameraSensitivity", [this](const Value& v) { SetCameraSensitivity(v.asFloat()); });
    operation("LoadCameraSensitivity", [this](const Value&) { LoadCameraSensitivity(); });
    operation("MapEnable", [this](const Value& v) { MapEnable(v.asInt()); });
    operation("HeadshotShow", [this](const Value&) { startSequence(HeadshotShow()); });
    operation("killFlareActive", [this](const Value&) { startSequence(killFlareActive()); });
}

void GameManager::awake() {
    // The shared instance (the last manager created) serves the scene.
    GameEvents& events = GameEvents::current();
    // This event comes in every frame the player is dead, so the handler must stay harmless when
    // repeated.
    events.playerDied.listen(*this, [this](const PlayerDeath&) {
        if (!engine::Shared::is(this)) return;
        show(headshot, false);
        show(reloading, false);
    });
    events.enemyKilled.listen(*this, [this](const EnemyKill& kill) {
        if (kill.byBullet && kill.record.headShot && engine::Shared::is(this)) startSequence(HeadshotShow());
    });
}

void GameManager::start() {
    if (cameraSensitivitySlider) {
        // The slider may outlive this manager; the reference then reads empty.
        cameraSensitivitySlider->addListener([self = Ref<GameManager>(this)](float value) {
            if (self) self->SetCameraSensitivity(value);
        });
    }
    // Comes after the listener is added, so a slider change made by loading reaches
    // SetCameraSensitivity().
    LoadCameraSensitivity();
}

void GameManager::update() {
    if (Controls::escapeDown()) togglePause();
    // The flag is a one-shot request: it is cleared below, so setting it several times between two
    // updates starts one flare.
    if (!enemyDie) return;
    startSequence(killFlareActive());
    enemyDie = false;
}

bool GameManager::paused() const { return pausePanel && pausePanel->activeSelf(); }

void GameManager::togglePause() {
    // Tested before the time scale, because pausing also sets the scale to 0 and the check below
    // would then block resuming.
    if (paused()) {
        GameResume();
        return;
    }
    // A result screen froze the game itself; its buttons lead on, and
    // resuming from here would set the match running behind it.
    if (Time::timeScale() == kPausedTimeScale) return;
    GamePause();
}

void GameManager::GamePause() {
    Time::setTimeScale(kPausedTimeScale);
    show(pausePanel, true);
    show(playerUI, false);
    // Raised last: listeners run before this call returns and find the time scale, panel and UI
    // already switched.
    GameEvents::current().pauseChanged.raise(PauseChange{true});
}

void GameManager::GameResume() {
    Time::setTimeScale(kRunningTimeScale);
    show(pausePanel, false);
    show(playerUI, true);
    GameEvents::current().pauseChanged.raise(PauseChange{false});
}

void GameManager::restart() {
    // A refused load leaves the time scale alone, so a paused game stays frozen behind its panel.
    if (SceneLoads::load(Scenes::activeIndex())) Time::setTimeScale(kRunningTimeScale);
}

void GameManager::ApplicationQuit() { quitApplication(); }

// The argument is ignored and the slider's own value is applied and saved: a call with 5 while the
// slider shows 2 stores 2.
void GameManager::SetCameraSensitivity(float /*sensitivity*/) {
    if (!cameraSensitivitySlider) return;
    // Called before start (a call in the first frame of the scene), the slider
    // still shows its scene default: saving that would overwrite the player's value.
    if (!sensitivityLoaded_) {
        LoadCameraSensitivity();
        return;
    }
    const float value = cameraSensitivitySlider->value();
    if (cameraManager) cameraManager->normalSens = value;
    if (playerRotateManager) playerRotateManager->normalSens = value;
    SavedKeys::CameraSensitivityY.write(value);
    SavedKeys::CameraSensitivityX.write(value);
}

void GameManager::LoadCameraSensitivity() {
    if (!cameraSensitivitySlider) return;
    // Set before the slider moves, since its change event can call SetCameraSensitivity(), which
    // would otherwise come back here instead of applying the value.
    sensitivityLoaded_ = true;
    Slider& slider = *cameraSensitivitySlider;
    // With nothing saved, the camera's current sensitivity is kept, or the slider's own value when
    // there is no camera.
    const float fallback = cameraManager ? cameraManager->normalSens : slider.value();
    const float before = slider.value();
    // Reading the Y key is enough, as SetCameraSensitivity() writes the same value to X and Y.
    slider.setValue(SavedKeys::CameraSensitivityY.readOr(fallback));
    // The change event stays silent when the slider already shows the value,
    // yet the controllers may still hold their own defaults.
    if (slider.value() == before) SetCameraSensitivity(before);
}

void GameManager::MapEnable(int index) {
    // An index such as 3 leaves the maps as they are, while 1 shows map2 and hides the other two.
    if (index < 0 || index > 2) return;
    show(map1, index == 0);
    show(map2, index == 1);
    show(map3, index == 2);
}

Sequence GameManager::HeadshotShow() { co_await showFor(headshot); }

Sequence GameManager::killFlareActive() { co_await showFor(killFlare); }

// Each run hides the banner after its own wait: a run begun 0.6 seconds after another loses its
// banner about 0.4 seconds later, when the first one ends.
Sequence GameManager::showFor(Ref<SceneObject> banner) {
    show(banner, true);
    co_await seconds(kBannerSeconds);
    show(banner, false);
}
