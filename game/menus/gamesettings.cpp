/*
 * Connects the settings panel's buttons, sliders and labels to the saved settings. start() brings
 * the widgets into line with the store; after that each handler writes its key and updates what
 * the panel shows. Sound and music are silenced through their sources' volume, so the sources
 * themselves are not stopped. Widgets are checked before use, so a panel lacking some still saves
 * the choices.
 */
#include "game/menus/gamesettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/menulinks.h"

#include "engine/audio/audiosource.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/reflection/value.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/lookcontroller.h"
#include "game/core/savedkeys.h"
#include "game/core/showobject.h"

using namespace engine;

namespace {

// A panel without its sources still keeps and shows the choice.
void setVolume(const Ref<AudioSource>& source, float v) {
    if (source) source->setVolume(v);
}

}  // namespace

const engine::FieldTable& GameSettings::publishedFields() {
    using C = GameSettings;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<GameSettings>()},
        FPS_FIELD(C, ButtonAudioSource),
        FPS_FIELD(C, SoundOn),
        FPS_FIELD(C, SoundOff),
        FPS_FIELD(C, vibration),
        FPS_FIELD(C, vibrationTickSign),
        FPS_FIELD(C, BGAudioSource),
        FPS_FIELD(C, isMusic),
        FPS_FIELD(C, MusicTickSign),
        FPS_FIELD(C, frameRateText),
        FPS_FIELD(C, renderScaleSlider),
        FPS_FIELD(C, renderScaleText),
        FPS_FIELD(C, sensitivitySlider),
    });
    return table;
}

GameSettings::GameSettings() {
    operation("SoundOnOff", [this](const Value& v) { SoundOnOff(v.asInt()); });
    operation("MusicButton", [this](const Value&) { MusicButton(); });
    operation("vibrationButton", [this](const Value&) { vibrationButton(); });
    operation("FrameRateButton", [this](const Value&) { FrameRateButton(); });
    operation("SetRenderScale", [this](const Value& v) { SetRenderScale(v.asFloat()); });
    operation("SetLookSensitivity", [this](const Value& v) { SetLookSensitivity(v.asFloat()); });
}

void GameSettings::awake() {
    engine::Shared::set(this);
    // A team-match start pauses the menu's music.
    MenuLinks::offerMusic(*this, BGAudioSource);
}

void GameSettings::start() {
    const int sound = SavedKeys::Sound.read();
    // A stored value that is neither kOn nor kOff is passed over, which leaves the scene's own
    // state as it is; vibration and music below do the same.
    if (sound == kOff || sound == kOn) {
        showSound(sound == kOn);
        SavedKeys::Sound.write(sound);
    }
    const int vib = SavedKeys::Vibration.read();
    if (vib == kOff || vib == kOn) {
        // The flag runs opposite to its name: true means vibration is off. isMusic works the same
        // way, which is why both are negated when shown.
        vibration = vib == kOff;
        showVibration(!vibration);
    }
    const int music = SavedKeys::Music.read();
    if (music == kOff || music == kOn) {
        isMusic = music == kOff;
        showMusic(!isMusic);
    }
    showFrameRate();
    if (Slider* s = renderScaleSlider.get()) {
        s->wholeNumbers = true;
        s->setRange(static_cast<float>(SavedKeys::RenderScale.lowest),
                    static_cast<float>(SavedKeys::RenderScale.highest));
        // The range is set before the value so that the stored percentage is placed on the right
        // scale. The listener is added last, so filling in the slider does not write the setting
        // back.
        s->setValueWithoutNotify(static_cast<float>(SavedKeys::RenderScale.read()));
        s->addListener([this](float v) { SetRenderScale(v); });
    }
    showRenderScale();
    if (Slider* s = sensitivitySlider.get()) {
        // The vertical key stands for both axes here, since SetLookSensitivity() writes the same
        // number to each. With nothing stored the look controller's default is shown.
        s->setValueWithoutNotify(SavedKeys::CameraSensitivityY.readOr(LookController::kDefaultSens));
        s->addListener([this](float v) { SetLookSensitivity(v); });
    }
}

void GameSettings::FrameRateButton() {
    const int now = SavedKeys::FrameRateCap.read();
    // Starts from the first cap, so when none in the list is greater than the current one the
    // choice wraps round. If the caps were 30 and 60, a stored 45 would go to 60, and 60 back to
    // 30.
    int next = SavedKeys::kFrameRateCaps[0];
    for (int cap : SavedKeys::kFrameRateCaps)
        if (cap > now) {
            next = cap;
            break;
        }
    SavedKeys::FrameRateCap.write(next);
    showFrameRate();
}

void GameSettings::SetRenderScale(float percent) {
    // Rounding NaN or infinity to an integer has no defined result, so such input leaves the
    // setting unchanged.
    if (!std::isfinite(percent)) return;
    SavedKeys::RenderScale.write(static_cast<int>(std::lround(percent)));
    // The label reads the key again instead of using `percent`, so it shows the value the store
    // gives back.
    showRenderScale();
}

void GameSettings::SetLookSensitivity(float sensitivity) {
    if (!std::isfinite(sensitivity)) return;
    // The operation can be called with a number the slider could not produce, so it is held to the
    // slider's range. Without a slider the finite value is stored as given.
    if (Slider* s = sensitivitySlider.get()) sensitivity = std::clamp(sensitivity, s->minValue(), s->maxValue());
    SavedKeys::CameraSensitivityY.write(sensitivity);
    SavedKeys::CameraSensitivityX.write(sensitivity);
}

void GameSettings::showFrameRate() {
    if (Text* t = frameRateText.get()) t->text = "FRAME CAP " + std::to_string(SavedKeys::FrameRateCap.read());
}

void GameSettings::showRenderScale() {
    if (Text* t = renderScaleText.get())
        t->text = "RENDER SCALE " + std::to_string(SavedKeys::RenderScale.read()) + "%";
}

void GameSettings::SoundOnOff(int i) {
    // Other numbers are ignored, so neither the panel nor the saved key can take a third state.
    if (i != kOn && i != kOff) return;
    showSound(i == kOn);
    SavedKeys::Sound.write(i);
}

void GameSettings::MusicButton() {
    // Flips the off flag first; the tick and the saved value both follow from it. From false it
    // becomes true: the tick is hidden, the volume drops to 0 and kOff is stored.
    isMusic = !isMusic;
    showMusic(!isMusic);
    SavedKeys::Music.write(isMusic ? kOff : kOn);
}

void GameSettings::vibrationButton() {
    vibration = !vibration;
    showVibration(!vibration);
    SavedKeys::Vibration.write(vibration ? kOff : kOn);
}

// SoundOn and SoundOff are shown in turn, never together, while music and vibration each have a
// single tick to show or hide.
void GameSettings::showSound(bool on) {
    setVolume(ButtonAudioSource, on ? kButtonSoundOnVolume : 0.0f);
    show(SoundOn, on);
    show(SoundOff, !on);
}

void GameSettings::showMusic(bool on) {
    setVolume(BGAudioSource, on ? kMusicOnVolume : 0.0f);
    show(MusicTickSign, on);
}

void GameSettings::showVibration(bool on) { show(vibrationTickSign, on); }
