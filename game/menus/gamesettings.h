// The settings panel: button sounds, background music and vibration, each
// saved under its own key (1 = off) and restored before the first frame.
// Nothing on the device vibrates yet; the switch only keeps the choice.
#pragma once

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

class GameSettingS : public engine::Component {
    FPS_COMPONENT(GameSettingS)
public:
    static constexpr float kButtonSoundOnVolume = 1.0f;
    static constexpr float kMusicOnVolume = 0.5f;
    static constexpr int kOn = 0;
    static constexpr int kOff = 1;

    // The panel of the running scene; the team match switches its music off and on.
    static inline engine::Ref<GameSettingS> instance{"GameSettingS.instance"};

    GameSettingS();

    void awake() override;
    void start() override;

    // 0 = button sounds on, 1 = off; any other value is ignored.
    void SoundOnOff(int i);
    void MusicButton();
    void vibrationButton();

    engine::Ref<engine::AudioSource> ButtonAudioSource;
    engine::Ref<engine::SceneObject> SoundOn;
    engine::Ref<engine::SceneObject> SoundOff;
    bool vibration = false;  // true = vibration off
    engine::Ref<engine::SceneObject> vibrationTickSign;
    engine::Ref<engine::AudioSource> BGAudioSource;
    bool isMusic = false;  // true = music off
    engine::Ref<engine::SceneObject> MusicTickSign;

private:
    void showSound(bool on);
    void showMusic(bool on);
    void showVibration(bool on);
};
