/*
 * Checks the settings panel with two fixtures: one wires GameSettings by hand to plain objects and
 * audio sources, the other works the controls of the menu scene by their paths. In the first, the
 * saved keys are written, the panel is made, and one frame lets it restore its switches before a
 * test acts. For sound, music and vibration a saved 0 or an absent key means on and 1 means off.
 * The panel's isMusic and vibration flags run the same way round, so true means off.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audiosource.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/reflection/value.h"
#include "engine/store/store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/menus/gamesettings.h"
#include "support/menuscene.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

class SettingsPanel : public ::testing::Test {
protected:
    // The panel as the menu scene wires it; the stored keys are written first
    // (nullopt: absent) and the panel restores them in its first frame.
    void build(std::optional<int> sound, std::optional<int> music, std::optional<int> vib) {
        // The keys must be in the store before the frame at the end, when the panel reads them. An
        // absent key is left unwritten, not set to 0, so that the two cases can be told apart.
        if (sound) SavedKeys::Sound.write(*sound);
        if (music) SavedKeys::Music.write(*music);
        if (vib) SavedKeys::Vibration.write(*vib);
        buttons = createObject("Buttons")->addComponent<AudioSource>();
        bg = createObject("Background")->addComponent<AudioSource>();
        // The panel sets 0, 0.5 or 1, so a volume still at 0.3 shows that it left the source
        // alone.
        buttons->setVolume(0.3f);
        bg->setVolume(0.3f);
        soundOn = createObject("SoundOn");
        soundOff = createObject("SoundOff");
        vibTick = createObject("VibrationTick");
        musicTick = createObject("MusicTick");
        panel = createObject("Settings")->addComponent<GameSettings>();
        panel->ButtonAudioSource = buttons;
        panel->BGAudioSource = bg;
        panel->SoundOn = soundOn;
        panel->SoundOff = soundOff;
        panel->vibrationTickSign = vibTick;
        panel->MusicTickSign = musicTick;
        // The references above are set before this frame, so the restore finds its sources and
        // pictures in place.
        g.frame();
    }

    // Runs an operation by its name in the panel's table, so a missing or renamed entry fails
    // here. The empty default value serves operations that take no argument.
    void call(const std::string& op, Value v = {}) {
        const Operation* f = panel->operations().find(op);
        ASSERT_NE(f, nullptr) << op;
        (*f)(v);
    }

    // The pointers below are to objects made in this game's scene; the fixture does not own them,
    // and they are null until build has run.
    TestGame g;
    AudioSource* buttons = nullptr;
    AudioSource* bg = nullptr;
    SceneObject* soundOn = nullptr;
    SceneObject* soundOff = nullptr;
    SceneObject* vibTick = nullptr;
    SceneObject* musicTick = nullptr;
    GameSettings* panel = nullptr;
};

TEST_F(SettingsPanel, AbsentKeysMeanEverythingOn) {
    build(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(engine::Shared::get<GameSettings>(), panel);
    EXPECT_FLOAT_EQ(buttons->volume(), 1.0f);
    EXPECT_TRUE(soundOn->activeSelf());
    EXPECT_FALSE(soundOff->activeSelf());
    // Music that is on plays at half volume, while the button sounds play at full.
    EXPECT_FLOAT_EQ(bg->volume(), 0.5f);
    EXPECT_TRUE(musicTick->activeSelf());
    EXPECT_FALSE(panel->isMusic);
    EXPECT_TRUE(vibTick->activeSelf());
    EXPECT_FALSE(panel->vibration);
    EXPECT_EQ(SavedKeys::Sound.read(), 0);
}

TEST_F(SettingsPanel, StoredOffRestoresEverySwitchOff) {
    build(1, 1, 1);
    EXPECT_FLOAT_EQ(buttons->volume(), 0.0f);
    EXPECT_FALSE(soundOn->activeSelf());
    EXPECT_TRUE(soundOff->activeSelf());
    EXPECT_FLOAT_EQ(bg->volume(), 0.0f);
    EXPECT_FALSE(musicTick->activeSelf());
    EXPECT_TRUE(panel->isMusic);
    EXPECT_FALSE(vibTick->activeSelf());
    EXPECT_TRUE(panel->vibration);
    // Restoring only applies the saved state; it must not switch the key over.
    EXPECT_EQ(SavedKeys::Sound.read(), 1);
}

TEST_F(SettingsPanel, UnknownStoredValuesLeaveTheSwitchesAsTheSceneHasThem) {
    // Only 0 and 1 are known. Any of these three values must change neither the switch nor the
    // key, so that nothing is saved over it.
    build(7, -1, 2);
    EXPECT_FLOAT_EQ(buttons->volume(), 0.3f);
    EXPECT_FLOAT_EQ(bg->volume(), 0.3f);
    EXPECT_TRUE(soundOn->activeSelf());
    // Both pictures show because both were created active and the panel switched neither.
    EXPECT_TRUE(soundOff->activeSelf());
    EXPECT_TRUE(musicTick->activeSelf());
    EXPECT_TRUE(vibTick->activeSelf());
    EXPECT_FALSE(panel->isMusic);
    EXPECT_FALSE(panel->vibration);
    EXPECT_EQ(SavedKeys::Sound.read(), 7);
    EXPECT_EQ(SavedKeys::Music.read(), -1);
    EXPECT_EQ(SavedKeys::Vibration.read(), 2);
}

TEST_F(SettingsPanel, MusicStoredOffTurnsOnAtTheFirstPressAfterARestart) {
    build(std::nullopt, 1, std::nullopt);
    // The restored flag already says off, so this press turns the music on. Had the flag started
    // at false, the first press would only have saved off again.
    call("MusicButton");
    EXPECT_FALSE(panel->isMusic);
    EXPECT_FLOAT_EQ(bg->volume(), 0.5f);
    EXPECT_TRUE(musicTick->activeSelf());
    EXPECT_EQ(SavedKeys::Music.read(), 0);
    call("MusicButton");
    EXPECT_TRUE(panel->isMusic);
    EXPECT_FLOAT_EQ(bg->volume(), 0.0f);
    EXPECT_FALSE(musicTick->activeSelf());
    EXPECT_EQ(SavedKeys::Music.read(), 1);
}

TEST_F(SettingsPanel, SoundSwitchSetsVolumePicturesAndKey) {
    build(std::nullopt, std::nullopt, std::nullopt);
    struct Case {
        int arg;
        float volume;
        bool onShown;
        int stored;
    };
    // The argument is the state to set, not a toggle: 1 turns the sound off and 0 turns it on.
    // Going off, on and off again covers the change in both directions.
    for (const Case& c : {Case{1, 0.0f, false, 1}, Case{0, 1.0f, true, 0}, Case{1, 0.0f, false, 1}}) {
        SCOPED_TRACE(c.arg);
        call("SoundOnOff", c.arg);
        EXPECT_FLOAT_EQ(buttons->volume(), c.volume);
        EXPECT_EQ(soundOn->activeSelf(), c.onShown);
        EXPECT_EQ(soundOff->activeSelf(), !c.onShown);
        EXPECT_EQ(SavedKeys::Sound.read(), c.stored);
    }
}

TEST_F(SettingsPanel, SoundSwitchIgnoresOtherValues) {
    // Starting from off, a stray value that was taken for on, or that toggled the switch, would
    // show in the volume and the pictures.
    build(1, std::nullopt, std::nullopt);
    for (int arg : {2, -1}) {
        SCOPED_TRACE(arg);
        call("SoundOnOff", arg);
        EXPECT_FLOAT_EQ(buttons->volume(), 0.0f);
        EXPECT_FALSE(soundOn->activeSelf());
        EXPECT_TRUE(soundOff->activeSelf());
        EXPECT_EQ(SavedKeys::Sound.read(), 1);
    }
}

TEST_F(SettingsPanel, VibrationSwitchToggles) {
    build(std::nullopt, std::nullopt, std::nullopt);
    // Each press flips the flag and saves it: from the absent key, which means on, the first press
    // saves 1 and the second 0.
    call("vibrationButton");
    EXPECT_TRUE(panel->vibration);
    EXPECT_FALSE(vibTick->activeSelf());
    EXPECT_EQ(SavedKeys::Vibration.read(), 1);
    call("vibrationButton");
    EXPECT_FALSE(panel->vibration);
    EXPECT_TRUE(vibTick->activeSelf());
    EXPECT_EQ(SavedKeys::Vibration.read(), 0);
}

// None of the panel's references is set, so each switch has to work on its flag and key alone.
// Music starts from a saved 1 and ends at 0; vibration starts from no key and ends at 1.
TEST(SettingsPanelUnwired, SwitchesStillSaveWithoutSourcesOrPictures) {
    TestGame g;
    SavedKeys::Music.write(1);
    auto* panel = createObject("Settings")->addComponent<GameSettings>();
    g.frame();
    panel->SoundOnOff(1);
    panel->MusicButton();
    panel->vibrationButton();
    EXPECT_EQ(SavedKeys::Sound.read(), 1);
    EXPECT_EQ(SavedKeys::Music.read(), 0);
    EXPECT_EQ(SavedKeys::Vibration.read(), 1);
}

}  // namespace

namespace {

// The settings for weak phones and for players, on the menu's own settings panel.
class PlayerSettings : public ::testing::Test {
protected:
    // Opens the menu and then its settings by pressing the button. A test may call it again to see
    // what the panel shows from the saved values.
    void open() {
        m.open();
        ASSERT_TRUE(m.press("MenuCanvas/MainMenuPanel/SettingsButton"));
        ASSERT_TRUE(m.shown("MenuCanvas/Settings"));
    }
    std::string window(const std::string& name) const { return "MenuCanvas/Settings/Window/" + name; }
    // The result is used without a null check, so the name must be that of a slider in the
    // settings window.
    Slider& slider(const std::string& name) const { return *m.object(window(name))->getComponent<Slider>(); }
    std::string text(const std::string& path) const { return m.object(path)->getComponent<Text>()->text; }

    testing_support::MenuScene m;
};

TEST_F(PlayerSettings, TheFrameCapStepsThroughThirtySixtyAndAHundredAndTwenty) {
    open();
    EXPECT_EQ(text(window("FrameRateButton/Caption")), "FRAME CAP 60");
    const struct {
        int saved;
        const char* shows;
    } steps[] = {{120, "FRAME CAP 120"}, {30, "FRAME CAP 30"}, {60, "FRAME CAP 60"}};
    // With nothing saved the cap starts at 60, so the presses give 120, then wrap to 30, then
    // return to 60.
    for (const auto& s : steps) {
        ASSERT_TRUE(m.press(window("FrameRateButton")));
        EXPECT_EQ(Store::getInt("FrameRateCap"), s.saved);
        EXPECT_EQ(text(window("FrameRateButton/Caption")), s.shows);
    }
}

TEST_F(PlayerSettings, TheRenderScaleIsSavedInWholePercentsFromFiftyToAHundred) {
    Store::setInt("RenderScale", 20);  // below the range: read as its lowest
    open();
    // The stored 20 is raised to 50 for both the slider and the caption.
    EXPECT_EQ(slider("RenderScaleSlider").value(), 50);
    EXPECT_EQ(text(window("RenderScaleCaption")), "RENDER SCALE 50%");
    // The value is rounded, not cut off: 74.6 is saved as 75.
    slider("RenderScaleSlider").setValue(74.6f);
    EXPECT_EQ(Store::getInt("RenderScale"), 75);
    EXPECT_EQ(text(window("RenderScaleCaption")), "RENDER SCALE 75%");
}

TEST_F(PlayerSettings, TheLookSensitivityIsSavedForBothAxesAndShownAgainNextTime) {
    open();
    EXPECT_EQ(slider("SensitivitySlider").value(), 6) << "the look controllers' own with nothing saved";
    slider("SensitivitySlider").setValue(8.5f);
    // One slider writes both axes, so the two keys must hold the same value.
    EXPECT_EQ(Store::getFloat("CameraSensitivityY"), 8.5f);
    EXPECT_EQ(Store::getFloat("CameraSensitivityX"), 8.5f);
    // The slider must now start from the saved 8.5 and not from the default of 6.
    open();
    EXPECT_EQ(slider("SensitivitySlider").value(), 8.5f);
}

}  // namespace
