/*
 * Loads a whole WAV file and walks its chunks up to the sound data, which it returns as a clip of
 * float samples. The format chunk has to come before the data, because the data is checked against
 * the format read so far. Each failure returns an empty-handed default clip and puts the reason in
 * `why`.
 */
#include "engine/audio/wavreader.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Puts the bytes together lowest first, whatever the machine's own byte order. The caller makes
// sure that all four lie inside the buffer.
uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t u16(const std::vector<unsigned char>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

}  // namespace

AudioClip readWavClip(const std::string& name, const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return {};
    }
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        why = "is not a WAV file";
        return {};
    }
    int channels = 0, rate = 0, bits = 0, format = 0;
    // Chunks follow one another; a size running past the end is cut to the file.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const size_t size = std::min<size_t>(u32(b, at + 4), b.size() - at - 8);
        const size_t body = at + 8;
        // The last field read ends at byte 16 of the chunk, so a shorter one is passed over.
        if (id == "fmt " && size >= 16) {
            format = u16(b, body);
            channels = u16(b, body + 2);
            rate = static_cast<int>(u32(b, body + 4));
            bits = u16(b, body + 14);
        } else if (id == "data") {
            if (format != 1 || bits != 16 || (channels != 1 && channels != 2) || rate <= 0) {
                why = "is not 16-bit PCM, mono or stereo";
                return {};
            }
            std::vector<float> samples(size / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<float>(static_cast<int16_t>(u16(b, body + 2 * i))) / 32768.0f;
            // Drops a half-finished stereo frame: 5 samples become 4.
            samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
            return AudioClip(name, std::move(samples), rate, channels);
        }
        // Chunks start on even offsets, so an odd size is followed by a padding byte: a 5-byte
        // chunk at 12 puts the next at 26.
        at = body + size + (size & 1);
    }
    why = "holds no sound";
    return {};
}

}  // namespace engine
