/*
 * Writes sound with WavWriter and reads it back with readWavClip, then feeds the reader files it
 * must refuse. A refusal gives an empty clip and puts its reason in the string passed in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/wavreader.h"
#include "engine/audio/wavwriter.h"
#include "support/scratchfolder.h"

using namespace engine;

TEST(WavFile, WhatIsWrittenReadsBackAsTheSameSound) {
    testing_support::ScratchFolder dir("wav");
    std::vector<int16_t> frames;
    for (int i = 0; i < 4800; ++i) {
        // Left rises while right falls, so swapped channels would show. The largest value, 4799 x
        // 6 = 28794, still fits 16 bits.
        frames.push_back(static_cast<int16_t>(i * 6));
        frames.push_back(static_cast<int16_t>(-i * 6));
    }
    WavWriter w;
    std::string why;
    ASSERT_TRUE(w.open(dir.file("a.wav"), why)) << why;
    w.write(frames.data(), 2400);
    // The count is in frames of two samples, so the second half starts at sample 4800.
    w.write(frames.data() + 4800, 2400);
    ASSERT_TRUE(w.close(why)) << why;

    const AudioClip c = readWavClip("a", dir.file("a.wav"), why);
    ASSERT_TRUE(c) << why;
    EXPECT_EQ(c.channels(), 2);
    EXPECT_EQ(c.sampleRate(), 48000);
    EXPECT_FLOAT_EQ(c.length(), 0.1f);
    ASSERT_EQ(c.samples().size(), frames.size());
    // The odd step lands on left and right in turn.
    for (size_t i = 0; i < frames.size(); i += 997) EXPECT_FLOAT_EQ(c.samples()[i], frames[i] / 32768.0f) << i;
}

TEST(WavFile, AFileThatIsNoSoundIsRefusedWithItsReason) {
    testing_support::ScratchFolder dir("wav");
    // Explicit lengths keep the zero bytes inside the literals.
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"", "is not a WAV file"},
        {std::string("RIFF\x04\0\0\0WAVE", 12), "holds no sound"},
        {std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x08\0data\0\0\0\0",
                     44),
         "is not 16-bit PCM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::ofstream(dir.file("b.wav"), std::ios::binary) << c.bytes;
        std::string why;
        EXPECT_FALSE(readWavClip("b", dir.file("b.wav"), why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    std::string why;
    EXPECT_FALSE(readWavClip("c", dir.file("none.wav"), why));
    EXPECT_EQ(why, "cannot be read");
}
