// Writes 16-bit stereo PCM at 48 kHz into a WAV file as it comes; the sizes in
// the header are filled in when the file is closed.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class WavWriter {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates or empties the file; false with the reason.
    bool open(const std::string& path, std::string& why);
    // Interleaved left/right frames.
    void write(const int16_t* samples, size_t frames);
    // Finishes the header; false with the reason when any write failed (a full disk).
    bool close(std::string& why);
    uint64_t frames() const { return frames_; }

private:
    void writeHeader(uint32_t dataBytes);
    std::FILE* file_ = nullptr;
    uint64_t frames_ = 0;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace engine
