/*
 * Runs the pause, the map choice, the camera sensitivity and two timed banners of a scene, with
 * these actions also offered as named operations. Sensitivity travels from the slider's change
 * event to SetCameraSensitivity(), which hands it to both controllers and saves it; start() sends
 * the saved value down the same path. Other code reports a kill by raising `enemyDie`, which
 * update() turns into a banner. Pause, resume and restart share the global time scale, which also
 * holds the banners' timers.
 */
#include "game/campaign/gamemanager.h"

#include <functional>

#include "engine/audio/audiosource.h"
#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "game/core/quitapplication.h"
#include "game/core/savedkeys.h"
#include "game/player/camerarotate.h"
#include "game/player/playerrotate.h"

using namespace engine;

namespace {

constexpr float kBannerSeconds = 1.0f;
constexpr float kRunningTimeScale = 1.0f;
constexpr float kPausedTimeScale = 0.0f;

// Scene references are set by the scene builders, so they print (the target's
// object name, empty when unset) but do not take text.
FieldBinding readOnlyField(const std::string& name, FieldKind kind, std::function<std::string()> get) {
    // The setter returns false for every text, which refuses the write.
    return {name, kind, std::move(get), [](const std::string&) { return false; }};
}

template <class T>
FieldBinding referenceField(const std::string& name, const Ref<T>& ref) {
    // The getter holds a reference to the Ref, not a copy, so it prints the current target; the
    // Ref must live as long as the field, as a member of the same component does.
    return readOnlyField(name, FieldKind::Text, [&ref] { return ref ? ref->object().name : std::string(); });
}

// A scene object carries its own name, while the general template asks a component for its object
// first.
template <>
FieldBinding referenceField(const std::string& name, const Ref<SceneObject>& ref) {
    return readOnlyField(name, FieldKind::Text, [&ref] { return ref ? ref->name : std::string(); });
}

// An unset point after a named one leaves an empty place: A, unset, B prints "A,,B". Leading unset
// points leave no trace, since the comma is added only once there is text: unset, A prints "A".
FieldBinding spawnPointsField(const std::string& name, const std::vector<Ref<Transform>>& points) {
    return readOnlyField(name, FieldKind::Text, [&points] {
        std::string text;
        for (const auto& p : points) {
            if (!text.empty()) text += ",";
            if (p) text += p->object().name;
        }
        return text;
    });
}

void show(const Ref<SceneObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}

}  // namespace

GameManager::GameManager() {
    // The manager constructed last takes over the shared instance.
    instance = this;

    fields().add(referenceField("pausePanel", pausePanel));
    fields().add(referenceField("cameraManager", cameraManager));
    fields().add(referenceField("playerRotateManager", playerRotateManager));
    fields().add(referenceField("cameraSensitivitySlider", cameraSensitivitySlider));
    fields().add(referenceField("killFlare", killFlare));
    field("enemyDie", enemyDie);
    fields().add(referenceField("headshot", headshot));
    fields().add(referenceField("reloading", reloading));
    fields().add(referenceField("GameManagerSource", GameManagerSource));
    fields().add(readOnlyField("pickup", FieldKind::Text, [this] { return pickup ? pickup.name() : std::string(); }));
    fields().add(referenceField("playerUI", playerUI));
    fields().add(spawnPointsField("_playerSpawnpointForMap1", _playerSpawnpointForMap1));
    fields().add(spawnPointsField("_enemySpawnpointForMap1", _enemySpawnpointForMap1));
    fields().add(spawnPointsField("_friendSpawnpointForMap1", _friendSpawnpointForMap1));
    fields().add(spawnPointsField("_playerSpawnpointForMap2", _playerSpawnpointForMap2));
    fields().add(spawnPointsField("_enemySpawnpointForMap2", _enemySpawnpointForMap2));
    fields().add(spawnPointsField("_friendSpawnpointForMap2", _friendSpawnpointForMap2));
    fields().add(spawnPointsField("_playerSpawnpointForMap3", _playerSpawnpointForMap3));
    fields().add(spawnPointsField("_enemySpawnpointForMap3", _enemySpawnpointForMap3));
    fields().add(spawnPointsField("_friendSpawnpointForMap3", _friendSpawnpointForMap3));
    fields().add(referenceField("map1", map1));
    fields().add(referenceField("map2", map2));
    fields().add(referenceField("map3", map3));
    fields().add(referenceField("deathAnimation1", deathAnimation1));
    fields().add(referenceField("deathAnimation2", deathAnimation2));
    fields().add(referenceField("deathAnimation3", deathAnimation3));
    fields().add(referenceField("startingCutScen1", startingCutScen1));
    fields().add(referenceField("startingCutScen2", startingCutScen2));
    fields().add(referenceField("startingCutScen3", startingCutScen3));
    field("nightSkybox", nightSkybox);
    field("daySkybox", daySkybox);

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

void GameManager::start() {
    if (cameraSensitivitySlider) {
        // The slider may outlive this manager; the reference then reads empty.
        cameraSensitivitySlider->addListener([self = Ref<GameManager>(this)](float value) {
            if (self) self->SetCameraSensitivity(value);
        });
    }
    // Comes after addListener(), so that a slider moved by the load already reaches the
    // controllers through the change event.
    LoadCameraSensitivity();
}

// `enemyDie` is a flag, not a count: several kills reported between two updates start one banner.
void GameManager::update() {
    if (!enemyDie) return;
    startSequence(killFlareActive());
    enemyDie = false;
}

void GameManager::GamePause() {
    Time::setTimeScale(kPausedTimeScale);
    show(pausePanel, true);
    show(playerUI, false);
}

void GameManager::GameResume() {
    Time::setTimeScale(kRunningTimeScale);
    show(pausePanel, false);
    show(playerUI, true);
}

void GameManager::restart() {
    // A restart from the pause finds the scale at 0, and start() does not reset it.
    Time::setTimeScale(kRunningTimeScale);
    Scenes::load(Scenes::activeIndex());
}

void GameManager::ApplicationQuit() { quitApplication(); }

// The argument is ignored and the slider is read instead, so without a slider nothing is applied
// or saved. The one value goes to both axis keys.
void GameManager::SetCameraSensitivity(float /*sensitivity*/) {
    if (!cameraSensitivitySlider) return;
    const float value = cameraSensitivitySlider->value();
    if (cameraManager) cameraManager->normalSens = value;
    if (playerRotateManager) playerRotateManager->normalSens = value;
    SavedKeys::CameraSensitivityY.write(value);
    SavedKeys::CameraSensitivityX.write(value);
}

void GameManager::LoadCameraSensitivity() {
    if (!cameraSensitivitySlider) return;
    Slider& slider = *cameraSensitivitySlider;
    // With nothing saved, the camera's own sensitivity is the starting value, or the slider's
    // position when there is no camera. Only the Y key is read back, which suffices while both
    // keys are written together.
    const float fallback = cameraManager ? cameraManager->normalSens : slider.value();
    const float before = slider.value();
    slider.setValue(SavedKeys::CameraSensitivityY.readOr(fallback));
    // The change event stays silent when the slider already shows the value,
    // yet the controllers may still hold their own defaults.
    if (slider.value() == before) SetCameraSensitivity(before);
}

void GameManager::MapEnable(int index) {
    // An index outside 0 to 2 leaves the maps as they are; 1 shows `map2` and hides the other two.
    if (index < 0 || index > 2) return;
    show(map1, index == 0);
    show(map2, index == 1);
    show(map3, index == 2);
}

Sequence GameManager::HeadshotShow() { co_await showFor(headshot); }

Sequence GameManager::killFlareActive() { co_await showFor(killFlare); }

// Each run hides the banner on its own timer. With kills at 0 s and 0.6 s, the first run hides it
// at 1 s, so the second showing lasts 0.4 s.
Sequence GameManager::showFor(Ref<SceneObject> banner) {
    show(banner, true);
    co_await seconds(kBannerSeconds);
    show(banner, false);
}
