// The settings panel: button sounds, background music and vibration, each
// saved under its own key (1 = off) and restored before the first frame.
// Vibration shakes an attached game controller (the window front-end plays
// it). Beside them the settings for weak phones and for players, saved the
// same way: the frame-rate cap, the render scale and the look sensitivity.
#pragma once

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class AudioSource;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

class GameSettings : public engine::Component {
    FPS_COMPONENT(GameSettings, "GameSettingS")
public:
    static constexpr float kButtonSoundOnVolume = 1.0f;
    static constexpr float kMusicOnVolume = 0.5f;
    static constexpr int kOn = 0;
    static constexpr int kOff = 1;


    GameSettings();


    static const engine::FieldTable& publishedFields();

    void awake() override;
    void start() override;

    // 0 = button sounds on, 1 = off; any other value is ignored.
    void SoundOnOff(int i);
    void MusicButton();
    void vibrationButton();
    // Steps the frame-rate cap through 30, 60 and 120 frames a second.
    void FrameRateButton();
    // Percent of the screen's pixels drawn, 50 to 100.
    void SetRenderScale(float percent);
    // The look sensitivity of both look controllers in every gameplay scene.
    void SetLookSensitivity(float sensitivity);

    engine::Ref<engine::AudioSource> ButtonAudioSource;
    engine::Ref<engine::SceneObject> SoundOn;
    engine::Ref<engine::SceneObject> SoundOff;
    bool vibration = false;  // true = vibration off
    engine::Ref<engine::SceneObject> vibrationTickSign;
    engine::Ref<engine::AudioSource> BGAudioSource;
    bool isMusic = false;  // true = music off
    engine::Ref<engine::SceneObject> MusicTickSign;
    engine::Ref<engine::Text> frameRateText;
    engine::Ref<engine::Slider> renderScaleSlider;
    engine::Ref<engine::Text> renderScaleText;
    engine::Ref<engine::Slider> sensitivitySlider;

private:
    void showSound(bool on);
    void showMusic(bool on);
    void showVibration(bool on);
    void showFrameRate();
    void showRenderScale();
};
