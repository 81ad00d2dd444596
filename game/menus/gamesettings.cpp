/*
 * Keeps the menu's button sound, music and vibration switches in step with their saved keys. awake
 * publishes the instance and offers the music source to MenuLinks; start then applies the saved
 * choices through the show methods. Each later press changes the display, and the volume where
 * there is one, and stores the choice at once.
 */
#include "game/menus/gamesettings.h"

#include "game/core/menulinks.h"

#include "engine/audio/audiosource.h"
#include "engine/objects/sceneobject.h"
#include "engine/reflection/value.h"
#include "game/core/savedkeys.h"
#include "game/core/showobject.h"

using namespace engine;

namespace {

// A panel without its sources still keeps and shows the choice.
void setVolume(const Ref<AudioSource>& source, float v) {
    if (source) source->setVolume(v);
}

}  // namespace

GameSettingS::GameSettingS() {
    field("ButtonAudioSource", ButtonAudioSource);
    field("SoundOn", SoundOn);
    field("SoundOff", SoundOff);
    field("vibration", vibration);
    field("vibrationTickSign", vibrationTickSign);
    field("BGAudioSource", BGAudioSource);
    field("isMusic", isMusic);
    field("MusicTickSign", MusicTickSign);
    operation("SoundOnOff", [this](const Value& v) { SoundOnOff(v.asInt()); });
    operation("MusicButton", [this](const Value&) { MusicButton(); });
    operation("vibrationButton", [this](const Value&) { vibrationButton(); });
}

void GameSettingS::awake() {
    instance = this;
    // A team-match start pauses the menu's music.
    MenuLinks::offerMusic(*this, BGAudioSource);
}

void GameSettingS::start() {
    // A stored value that is neither kOn nor kOff leaves the scene's own state in place; the same
    // holds for the two settings below.
    const int sound = SavedKeys::Sound.read();
    if (sound == kOff || sound == kOn) {
        showSound(sound == kOn);
        SavedKeys::Sound.write(sound);
    }
    const int vib = SavedKeys::Vibration.read();
    if (vib == kOff || vib == kOn) {
        // The flag is inverted: true means vibration is off, and isMusic likewise means music is
        // off. The show methods take the opposite, true for on.
        vibration = vib == kOff;
        showVibration(!vibration);
    }
    const int music = SavedKeys::Music.read();
    if (music == kOff || music == kOn) {
        isMusic = music == kOff;
        showMusic(!isMusic);
    }
}

void GameSettingS::SoundOnOff(int i) {
    if (i != kOn && i != kOff) return;
    showSound(i == kOn);
    SavedKeys::Sound.write(i);
}

void GameSettingS::MusicButton() {
    isMusic = !isMusic;
    showMusic(!isMusic);
    SavedKeys::Music.write(isMusic ? kOff : kOn);
}

void GameSettingS::vibrationButton() {
    vibration = !vibration;
    showVibration(!vibration);
    SavedKeys::Vibration.write(vibration ? kOff : kOn);
}

void GameSettingS::showSound(bool on) {
    setVolume(ButtonAudioSource, on ? kButtonSoundOnVolume : 0.0f);
    show(SoundOn, on);
    show(SoundOff, !on);
}

// Music is switched by volume alone; the source is not paused or stopped here.
void GameSettingS::showMusic(bool on) {
    setVolume(BGAudioSource, on ? kMusicOnVolume : 0.0f);
    show(MusicTickSign, on);
}

// Changes only the tick mark; the choice itself is kept in the saved key.
void GameSettingS::showVibration(bool on) { show(vibrationTickSign, on); }
