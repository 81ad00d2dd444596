/*
 * Plays clips on a source in a test scene and counts frames to find when they end. No sound is
 * listened to: the tests step the game at 60 frames a second and read the source's state between
 * frames. The main clip and the one-shots run side by side, and isPlaying() is true while either
 * is going.
 */
#include "engine/audio/audiosource.h"

#include <gtest/gtest.h>

#include "engine/audio/audiolistener.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

AudioSource* makeSource(TestGame& g) {
    auto* s = g.scene().createObject("speaker")->addComponent<AudioSource>();
    return s;
}

}  // namespace

// Sound runs on unscaled time: a frozen game does not hold it.
TEST(AudioSource, PitchedClipPlaysForLengthOverPitch) {
    struct Case {
        float length, pitch, timeScale;
        int framesToEnd;
    };
    // The frame count is length / |pitch| * 60: 0.5 s at pitch 0.5 lasts 1 s, or 60 frames, and
    // pitch -2 ends as soon as pitch 2.
    const Case cases[] = {{1.0f, 1.0f, 1.0f, 60},
                          {1.0f, 2.0f, 1.0f, 30},
                          {0.5f, 0.5f, 1.0f, 60},
                          {1.0f, -2.0f, 1.0f, 30},
                          {1.0f, 1.0f, 0.0f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch << " scale " << c.timeScale);
        TestGame g;
        AudioSource* s = makeSource(g);
        s->clip = AudioClip("step", c.length);
        s->setPitch(c.pitch);
        Time::setTimeScale(c.timeScale);
        s->play();
        // Checking one frame before the end and again at the end pins the length to the exact
        // frame.
        g.runFrames(c.framesToEnd - 1);
        EXPECT_TRUE(s->isPlaying());
        g.frame();
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST(AudioSource, PitchChangeMidwayAndPauseKeepWhatWasPlayed) {
    TestGame g;
    AudioSource* s = makeSource(g);
    s->clip = AudioClip("run", 1.0f);
    s->play();
    // 30 frames play half of the one-second clip. The 100 paused frames must use up none of the
    // rest.
    g.runFrames(30);
    s->pause();
    g.runFrames(100);
    EXPECT_FALSE(s->isPlaying());
    s->resume();
    s->setPitch(2.0f);  // the remaining half second now lasts a quarter
    // The remaining 0.5 s at pitch 2 takes 0.25 s, which is 15 frames: 14 still playing, then the
    // last.
    g.runFrames(14);
    EXPECT_TRUE(s->isPlaying());
    g.frame();
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, OneShotPlaysBesideTheLoopingClip) {
    TestGame g;
    AudioSource* s = makeSource(g);
    AudioClip loop("walkloop", 0.5f), empty("empty", 0.2f);
    s->clip = loop;
    s->setLoop(true);
    s->play();
    s->playOneShot(empty, 0.6f);
    EXPECT_EQ(s->oneShotsPlaying(), 1);
    g.runFor(2.0);
    EXPECT_TRUE(s->clip == loop);
    EXPECT_TRUE(s->isPlaying());  // the loop goes on long after both lengths
    EXPECT_EQ(s->oneShotsPlaying(), 0);
    ASSERT_NE(s->lastPlay(), nullptr);
    // The loop has started over several times since, yet the last play is still the one-shot, so
    // going round does not count as a new play.
    EXPECT_TRUE(s->lastPlay()->oneShot);
    EXPECT_FLOAT_EQ(s->lastPlay()->volume, 0.6f);

    // A one-shot alone counts as playing, which is how a dry gun clicks once
    // per clip rather than once per frame.
    s->stop();
    s->playOneShot(empty);
    // 0.2 s is 12 frames. The loop was stopped first, as it would keep isPlaying() true for good.
    g.runFrames(11);
    EXPECT_TRUE(s->isPlaying());
    g.frame();
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, HiddenSourceDoesNotPlayAndListenerVolumeScales) {
    TestGame g;
    AudioSource* s = makeSource(g);
    s->clip = AudioClip("music", 10.0f);
    // Turned off so that showing the object again cannot start the clip by itself.
    s->playOnAwake = false;
    s->object().setActive(false);
    s->play();
    EXPECT_EQ(s->playCount(), 0);
    s->object().setActive(true);
    // A play() on a hidden source is dropped, not kept for when the object returns.
    EXPECT_FALSE(s->isPlaying());
    s->play();
    s->object().setActive(false);  // hiding stops it
    EXPECT_FALSE(s->isPlaying());

    s->setVolume(0.4f);
    AudioListener::setVolume(0.0f);
    // The source's volume is multiplied by the listener's, 0.4 * 0 = 0, unless the source ignores
    // the listener.
    EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.0f);
    s->ignoresListenerVolume = true;
    EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.4f);
    // The listener's volume is capped at 1, so it can lower a source but not boost it.
    AudioListener::setVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}
