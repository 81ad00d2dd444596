/*
 * Checks the timing of the voice lines that the sound manager plays through an audio source, by
 * running the game for set spans and counting plays. The fixture wires the source and three short
 * clips before any time passes. The spans add up within a test, so a count belongs to the total
 * time run so far.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/audio/audiosource.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "game/menus/soundmanager.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

class SettingsVoiceOver : public ::testing::Test {
protected:
    void SetUp() override {
        voice = createObject("Voice")->addComponent<AudioSource>();
        // Keeps the source from playing by itself, so the play count holds only what the manager
        // started.
        voice->playOnAwake = false;
        manager = createObject("VoiceOver")->addComponent<SoundManager>();
        manager->audioSource = voice;
        manager->clips = {AudioClip("Go", 0.5f), AudioClip("Cover", 0.5f), AudioClip("Reload", 0.5f)};
    }

    // Which clip comes next isn't fixed, so the tests ask only that it is one of the manager's.
    bool fromList(const AudioClip& c) const {
        return std::find(manager->clips.begin(), manager->clips.end(), c) != manager->clips.end();
    }

    TestGame g;
    AudioSource* voice = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SettingsVoiceOver, PlaysAClipEveryEightSecondsFirstAfterSeven) {
    EXPECT_EQ(engine::Shared::get<SoundManager>(), manager);
    g.runFor(6.9);
    EXPECT_EQ(voice->playCount(), 0);
    g.runFor(0.3);
    EXPECT_EQ(voice->playCount(), 1);
    // Brings the total to 24 s. Plays fall due at 7, 15 and 23 s, which makes three.
    g.runFor(24.0 - 7.2);
    EXPECT_EQ(voice->playCount(), 3);
    for (const auto& p : voice->plays()) EXPECT_TRUE(fromList(p.clip));
}

TEST_F(SettingsVoiceOver, ComesBackAfterTheObjectIsReactivated) {
    g.runFor(3.0);
    manager->object().setActive(false);
    g.runFor(10.0);
    manager->object().setActive(true);
    // Uninterrupted, these 20.2 s would have given plays at 7 and 15 s. A single play shows that
    // the inactive stretch didn't count and that the wait resumed afterwards.
    g.runFor(7.2);
    EXPECT_EQ(voice->playCount(), 1);
}

// The 24 s cover three due times, yet the message may appear in the log only once.
TEST_F(SettingsVoiceOver, WithoutClipsStaysSilentAndSaysSoOnce) {
    manager->clips.clear();
    g.runFor(24.0);
    EXPECT_EQ(voice->playCount(), 0);
    EXPECT_EQ(g.log().count("SoundManager: no audioSource or no clips"), 1);
}

}  // namespace
