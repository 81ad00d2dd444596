// What a player would hear, measured on the loopback device's render.
#include "engine/audio/audiosystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audiolistener.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/camera.h"
#include "engine/objects/sceneobject.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Used both to make the clips and to turn positions in the render into seconds, so the two must
// agree.
constexpr int kRate = 48000;

// A steady 220 Hz tone, loud enough to tell from silence anywhere in it.
AudioClip tone(const std::string& name, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    // A sine of amplitude 0.5 has an RMS of about 0.35, the level to hold the thresholds below
    // against.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2.0f * 3.14159265f * 220.0f * i / kRate);
    return AudioClip(name, std::move(s), kRate, 1);
}

struct Levels {
    double left = 0, right = 0;  // RMS, 0..1
};

// The render is interleaved stereo, left then right, so frame i sits at 2i and 2i + 1. Squares are
// summed as doubles because a long render would overflow an int.
Levels levels(const std::vector<int16_t>& pcm) {
    Levels l;
    const size_t frames = pcm.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        l.left += double(pcm[2 * i]) * pcm[2 * i];
        l.right += double(pcm[2 * i + 1]) * pcm[2 * i + 1];
    }
    // An empty render reads as silence instead of dividing by zero.
    if (frames) {
        l.left = std::sqrt(l.left / frames) / 32768.0;
        l.right = std::sqrt(l.right / frames) / 32768.0;
    }
    return l;
}

// Seconds from the first to the last frame that is not silent.
double soundingSeconds(const std::vector<int16_t>& pcm) {
    const size_t frames = pcm.size() / 2;
    long first = -1, last = -1;
    for (size_t i = 0; i < frames; ++i) {
        // Both sides together must reach 64 of 32768 to count as sound. Quiet frames in the
        // middle, such as the tone's zero crossings, do not shorten the result, since just the
        // first and last loud frames matter.
        if (std::abs(pcm[2 * i]) + std::abs(pcm[2 * i + 1]) < 64) continue;
        if (first < 0) first = static_cast<long>(i);
        last = static_cast<long>(i);
    }
    // Both end frames count, hence the + 1: frames 0 to 47999 make exactly one second.
    return first < 0 ? 0.0 : double(last - first + 1) / kRate;
}

// A game whose sound is mixed into memory from the start. The audio reference points into the
// engine of g, so g has to be declared first.
struct Mixing {
    TestGame g;
    AudioSystem& audio = g.engine().system<AudioSystem>();
    Mixing() {
        std::string why;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // start is recorded and the test goes on.
        if (!audio.startLoopback(why)) ADD_FAILURE() << why;
    }
    AudioSource* source(const std::string& name, Vec3 at = {}) {
        SceneObject* o = g.scene().createObject(name);
        o->transform().setPosition(at);
        auto* s = o->addComponent<AudioSource>();
        // Nothing sounds until the test asks for it, so the timing starts at its own call.
        s->playOnAwake = false;
        return s;
    }
    void camera(float yaw) {
        SceneObject* o = g.scene().createObject("Ear");
        // The spatial tests hear from this object, and its yaw decides which side of the listener
        // a source is on.
        o->tag = Camera::kMainCameraTag;
        o->addComponent<Camera>();
        o->transform().setEulerAngles({0, yaw, 0});
    }
};

}  // namespace

TEST(AudioSystem, OneShotSoundsForItsLengthOverItsPitch) {
    struct Case {
        float length, pitch;
        double seconds;
    };
    for (const Case& c : {Case{1.0f, 1.0f, 1.0}, Case{1.0f, 2.0f, 0.5}, Case{0.5f, 0.5f, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
        Mixing m;
        AudioSource* s = m.source("speaker");
        s->setPitch(c.pitch);
        s->playOneShot(tone("tone", c.length));
        // Longer than the longest expected sound of 1 s, so that its end is inside the render. A
        // clip of 1 s at pitch 2 lasts 0.5 s, and one of 0.5 s at pitch 0.5 lasts 1 s.
        m.g.runFor(1.5);
        EXPECT_NEAR(soundingSeconds(m.audio.rendered()), c.seconds, 0.005);
        // The render keeps step with simulated time.
        EXPECT_NEAR(m.audio.rendered().size() / 2.0 / kRate, 1.5, 1.0 / kRate);
    }
}

TEST(AudioSystem, ASourceIsHeardOnTheListenersSide) {
    struct Case {
        float yaw;
        Vec3 at;
        bool right;
    };
    // Yaw 180 turns the listener round: the world's +x is then on its left.
    const Case cases[] = {{0, {5, 0, 0}, true},
                          {0, {-5, 0, 0}, false},
                          {180, {5, 0, 0}, false},
                          {90, {0, 0, -5}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " at " << c.at.x << "," << c.at.z);
        Mixing m;
        m.camera(c.yaw);
        AudioSource* s = m.source("speaker", c.at);
        s->spatial = true;
        s->clip = tone("tone", 0.5f);
        s->play();
        m.g.runFor(0.5);
        const Levels l = levels(m.audio.rendered());
        // At yaw 90 the listener faces +x, which puts -z on its right; hence the last case expects
        // the right side to be louder.
        const double nearSide = c.right ? l.right : l.left, farSide = c.right ? l.left : l.right;
        EXPECT_GT(nearSide, 0.05);
        EXPECT_GT(nearSide, 4 * farSide);
    }
}

TEST(AudioSystem, ASpatialSourceFadesWithDistance) {
    double rms[2] = {};
    for (int far = 0; far < 2; ++far) {
        Mixing m;
        m.camera(0);
        // Straight ahead at 2 and then at 40 units, so distance is the one thing that differs
        // between the two runs.
        AudioSource* s = m.source("speaker", {0, 0, far ? 40.0f : 2.0f});
        s->spatial = true;
        s->clip = tone("tone", 0.5f);
        s->play();
        m.g.runFor(0.5);
        const Levels l = levels(m.audio.rendered());
        rms[far] = l.left + l.right;
        EXPECT_NEAR(l.left, l.right, 0.1 * l.left);  // straight ahead: both ears alike
    }
    // Comparing the runs with each other keeps the check free of the mixer's absolute level.
    EXPECT_GT(rms[0], 10 * rms[1]);
}

TEST(AudioSystem, AMutedListenerSilencesAllButTheMusic) {
    struct Case {
        bool music;
        bool heard;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.music ? "music" : "effects");
        Mixing m;
        AudioSource* s = m.source("speaker");
        s->ignoresListenerVolume = c.music;
        s->clip = tone("tone", 0.5f);
        // The clip lasts 0.5 s, as long as the muted half, so without the loop nothing would be
        // left to hear once the volume is back.
        s->setLoop(true);
        AudioListener::setVolume(0.0f);
        s->play();
        m.g.runFor(0.5);
        const Levels l = levels(m.audio.rendered());
        // Muted must mean exact zeros, not merely quiet.
        if (c.heard) EXPECT_GT(l.left, 0.1);
        else EXPECT_EQ(l.left + l.right, 0.0);
        // Sound back on mid-run: the effects come back too.
        AudioListener::setVolume(1.0f);
        m.g.runFor(0.5);
        // Skipping kRate samples of interleaved stereo skips 24000 frames, the 0.5 s rendered
        // while muted.
        std::vector<int16_t> after(m.audio.rendered().begin() + kRate, m.audio.rendered().end());
        EXPECT_GT(levels(after).left, 0.1);
    }
}

TEST(AudioSystem, StopPauseAndLoopActOnWhatIsHeard) {
    Mixing m;
    AudioSource* s = m.source("speaker");
    s->clip = tone("tone", 0.25f);
    s->setLoop(true);
    s->play();
    m.g.runFor(1.0);  // four rounds of the loop
    s->pause();
    m.g.runFor(0.5);
    s->resume();
    m.g.runFor(0.5);
    s->stop();
    m.g.runFor(0.5);
    const std::vector<int16_t>& pcm = m.audio.rendered();
    // Cuts out a stretch given in seconds and returns its left level; 0.8 to 1.0 covers samples
    // 76800 to 96000.
    auto part = [&](double from, double to) {
        return levels(std::vector<int16_t>(pcm.begin() + 2 * long(from * kRate), pcm.begin() + 2 * long(to * kRate)))
            .left;
    };
    EXPECT_GT(part(0.8, 1.0), 0.1);  // still looping after its length
    // Paused from 1.0 to 1.5 and stopped from 2.0. Each window opens 0.05 s after the change,
    // which leaves the mixer time to act on it.
    EXPECT_LT(part(1.05, 1.5), 0.001);
    EXPECT_GT(part(1.55, 2.0), 0.1);
    EXPECT_LT(part(2.05, 2.5), 0.001);
}

TEST(AudioSystem, NoMixerMeansNothingRendered) {
    TestGame g;
    auto* s = g.scene().createObject("speaker")->addComponent<AudioSource>();
    s->clip = tone("tone", 0.5f);
    // Neither a loopback nor a device was started, yet playing a source must still be harmless to
    // the run.
    s->play();
    g.runFor(0.5);
    EXPECT_TRUE(g.engine().system<AudioSystem>().rendered().empty());
    EXPECT_FALSE(g.engine().system<AudioSystem>().mixing());
}

// A window opens the default output; a machine without one plays on silent
// and says so once.
TEST(AudioSystem, NoOutputDeviceLeavesTheGameRunningSilent) {
    TestGame g;
    AudioSystem& audio = g.engine().system<AudioSystem>();
    audio.openDevice();
    auto* s = g.scene().createObject("speaker")->addComponent<AudioSource>();
    s->clip = tone("tone", 0.2f);
    s->play();
    g.runFor(0.5);
    // Exactly one of the two must hold, a working mixer or the message, so the test fits machines
    // with and without an output.
    EXPECT_NE(audio.mixing(), g.log().contains("audio: no sound device; the game runs silent"));
    EXPECT_LE(g.log().count("no sound device"), 1);
    // Samples are collected for the loopback; playing to a device leaves this empty.
    EXPECT_TRUE(audio.rendered().empty());
    // The 0.2 s clip has to end within the 0.5 s run even when no device plays it.
    EXPECT_FALSE(s->isPlaying());
}
