// The OpenAL Soft mixer behind the audio sources: one OpenAL source per
// playing voice, one buffer per clip. Opened either on the default output
// device (a window run hears it) or on a loopback device that renders the
// mix into memory on demand (headless runs and tests measure it).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audioclip.h"
#include "engine/math/vec3.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // Null with the reason in `why` when OpenAL Soft cannot give one.
    static std::unique_ptr<AudioMixer> openLoopback(std::string& why);
    static std::unique_ptr<AudioMixer> openDevice(std::string& why);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool isLoopback() const { return loopback_; }

    // What a voice sounds like this frame. `ear` is the sound's place seen from
    // the listener: x to its right, y up, z ahead.
    struct VoiceState {
        float gain = 1.0f;
        float pitch = 1.0f;  // 0 holds the voice where it is
        bool loop = false;
        bool paused = false;
        bool spatial = false;
        Vec3 ear{};
        // The source's own reach (AudioSource::nearDistance, farDistance).
        float nearDistance = 0.0f;
        float farDistance = 0.0f;
    };

    // A new voice of `clip`, silent until its first update(); 0 when the clip
    // has no samples or every voice is taken.
    int start(const AudioClip& clip);
    void update(int voice, const VoiceState& state);
    void stop(int voice);
    // False once the voice has played to its end (or was never started).
    bool playing(int voice) const;
    int voices() const { return static_cast<int>(voices_.size()); }

    // Output device only: holds everything that sounds (the window went away) and lets it go
    // on where it stopped. Where the device cannot pause, nothing changes.
    void pauseOutput(bool paused);

    // Loopback only: the next `frames` frames of the mix, interleaved stereo.
    void render(int16_t* out, int frames);

private:
    struct Device;
    struct Voice {
        unsigned source = 0;
        bool started = false;
    };
    AudioMixer(std::unique_ptr<Device> device, bool loopback);
    unsigned bufferFor(const AudioClip& clip);
    void makeCurrent() const;

    std::unique_ptr<Device> device_;
    bool loopback_;
    int nextVoice_ = 1;
    std::unordered_map<int, Voice> voices_;
    // Kept with its clip, so the key never stands for another sound.
    struct Buffer {
        AudioClip clip;
        unsigned id = 0;
    };
    std::unordered_map<const void*, Buffer> buffers_;
};

}  // namespace engine
