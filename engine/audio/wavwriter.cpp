/*
 * Streams 16-bit samples behind a 44-byte header that is written twice: with zero sizes when the
 * file opens, and with real ones at close, once the frame count is known. The first stdio error is
 * remembered, stops further samples and is reported by close. Samples that arrive while no file is
 * open are dropped.
 */
#include "engine/audio/wavwriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kBytesPerFrame = WavWriter::kChannels * sizeof(int16_t);
// The RIFF sizes are 32-bit: past this the file keeps the largest count it can hold.
constexpr uint64_t kMostDataBytes = std::numeric_limits<uint32_t>::max() - kHeaderBytes;

void put32(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put16(unsigned char* at, uint16_t v) {
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace

// Closes a file that is still open, so its header gets the sizes. The reason for a failure is
// dropped here; call close first to learn it.
WavWriter::~WavWriter() {
    std::string ignored;
    close(ignored);
}

bool WavWriter::open(const std::string& path, std::string& why) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        why = std::strerror(errno);
        return false;
    }
    frames_ = 0;
    failed_ = false;
    writeHeader(0);
    return true;
}

void WavWriter::writeHeader(uint32_t dataBytes) {
    unsigned char h[kHeaderBytes] = {};
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: one second of sound, 192000 data bytes,
    // gives 192036.
    put32(h + 4, kHeaderBytes - 8 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);  // PCM
    put16(h + 22, kChannels);
    put32(h + 24, kSampleRate);
    put32(h + 28, kSampleRate * kBytesPerFrame);
    put16(h + 32, kBytesPerFrame);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataBytes);
    if (std::fwrite(h, 1, sizeof h, file_) != sizeof h && !failed_) {
        failed_ = true;
        error_ = errno;
    }
}

void WavWriter::write(const int16_t* samples, size_t frames) {
    if (!file_ || failed_) return;
    // WAV is little-endian, as are the machines the game runs on.
    if (std::fwrite(samples, kBytesPerFrame, frames, file_) != frames) {
        failed_ = true;
        error_ = errno;
    }
    frames_ += frames;
}

bool WavWriter::close(std::string& why) {
    if (!file_) return true;
    // Capping first keeps both the cast and the header's size sum within 32 bits.
    const uint64_t bytes = std::min<uint64_t>(frames_ * kBytesPerFrame, kMostDataBytes);
    if (!failed_ && std::fseek(file_, 0, SEEK_SET) == 0) writeHeader(static_cast<uint32_t>(bytes));
    if (std::fflush(file_) != 0 && !failed_) {
        failed_ = true;
        error_ = errno;
    }
    std::fclose(file_);
    file_ = nullptr;
    // A short write may leave errno at 0, whose text would read as success.
    if (failed_) why = std::strerror(error_ ? error_ : EIO);
    return !failed_;
}

}  // namespace engine
