/*
 * Checks the samples that synthesise makes from a recipe: how many there are, how loud they get
 * and where they fall silent. Most recipes hold a single layer, and the timing tests use a rate of
 * 1000 so that a sample index is also a time in milliseconds.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

// The end is cut to the size of the sound, and an empty range gives 0.
float peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

SynthRecipe oneLayer(float length, SynthLayer l) {
    SynthRecipe r;
    r.length = length;
    r.layers.push_back(l);
    return r;
}

}  // namespace

TEST(Synth, ASoundHasItsLengthAndItsPeak) {
    struct Case {
        float length;
        int rate;
        SynthLayer::Wave wave;
        float peak;
        size_t samples;
    };
    // The sample count is length times rate, rounded: 0.25 x 22050 = 5512.5 becomes 5513.
    const Case cases[] = {{0.4f, 48000, SynthLayer::Wave::Noise, 0.9f, 19200},
                          {0.25f, 22050, SynthLayer::Wave::Square, 0.5f, 5513},
                          {1.0f, 48000, SynthLayer::Wave::Sine, 0.8f, 48000},
                          {0.1f, 48000, SynthLayer::Wave::Saw, 1.0f, 4800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " rate " << c.rate);
        SynthLayer l;
        l.wave = c.wave;
        l.decay = 0.05f;
        SynthRecipe r = oneLayer(c.length, l);
        r.peak = c.peak;
        const std::vector<float> s = synthesise(r, c.rate);
        EXPECT_EQ(s.size(), c.samples);
        // The loudest sample meets the recipe's peak for each wave, so the result is scaled to it
        // after the layers are made.
        EXPECT_NEAR(peak(s), c.peak, 1e-5);
    }
}

TEST(Synth, TheSameRecipeAlwaysSoundsTheSame) {
    SynthLayer l;
    l.wave = SynthLayer::Wave::Noise;
    l.lowpass = 2000;
    const SynthRecipe r = oneLayer(0.2f, l);
    EXPECT_EQ(synthesise(r, 48000, 7), synthesise(r, 48000, 7));
    // The last argument seeds the noise: the same seed must repeat exactly, another must not.
    EXPECT_NE(synthesise(r, 48000, 7), synthesise(r, 48000, 8));
}

// Footfalls every 0.25 s of 0.05 s each: sound at each start, quiet between.
TEST(Synth, ALayerStartsAgainEveryInterval) {
    SynthLayer l;
    l.every = 0.25f;
    l.length = 0.05f;
    l.frequency = 200;
    const std::vector<float> s = synthesise(oneLayer(1.0f, l), 1000);
    for (int beat = 0; beat < 4; ++beat) {
        SCOPED_TRACE(beat);
        const size_t at = static_cast<size_t>(beat * 250);
        EXPECT_GT(peak(s, at, at + 50), 0.5f);
        // Beat 2 starts at 500, sounds up to 549 and is silent from 551 to 749; one sample at the
        // edge is left to rounding.
        EXPECT_EQ(peak(s, at + 51, at + 250), 0.0f);
    }
}

// Notes of 0.1 s: the rest in the middle is silent, the notes are not.
TEST(Synth, ARowOfNotesKeepsItsRests) {
    SynthLayer l;
    // The middle note lies one below kRest, so values under that mark count as rests too.
    l.notes = {0, SynthLayer::kRest - 1, 12};
    l.noteLength = 0.1f;
    l.frequency = 100;
    const std::vector<float> s = synthesise(oneLayer(0.3f, l), 1000);
    EXPECT_GT(peak(s, 0, 100), 0.5f);
    EXPECT_EQ(peak(s, 101, 200), 0.0f);
    EXPECT_GT(peak(s, 200, 300), 0.5f);
}

TEST(Synth, NothingComesOfANonsenseLength) {
    // An infinite or NaN length must be caught before it is turned into a sample count.
    for (float length : {0.0f, -1.0f, NAN, INFINITY}) {
        SCOPED_TRACE(length);
        EXPECT_TRUE(synthesise(oneLayer(length, SynthLayer{}), 48000).empty());
    }
}
