// Engine-wide audio: the listener volume and, when something asks for it, the
// mixer the sources play through. Without a mixer (ordinary headless runs and
// tests) the sources keep their state and nothing is mixed, so batch runs stay
// fast. A loopback mixer renders the frame's stretch of unscaled time at each
// frame end, so what a run rendered lines up with simulated time; a device
// mixer plays in real time on the default output.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/loop/enginesystem.h"
#include "engine/objects/ref.h"

namespace engine {

class AudioMixer;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v);

    // Starts rendering into memory (or into the sink); false with the reason
    // when OpenAL Soft has no loopback device.
    bool startLoopback(std::string& why);
    // The default output device; with none the game runs on silent and one
    // log line says so.
    void openDevice();
    void closeMixer();
    // The window is away (minimised, out of focus): the device holds what sounds until it is back.
    void pauseOutput(bool paused);
    bool mixing() const { return mixer_ != nullptr; }

    // Interleaved 16-bit stereo frames at 48 kHz as they are rendered. With no
    // sink they are kept, and rendered() gives them all.
    using Sink = std::function<void(const int16_t* samples, size_t frames)>;
    void setSink(Sink sink) { sink_ = std::move(sink); }
    const std::vector<int16_t>& rendered() const { return rendered_; }
    static constexpr int kSampleRate = 48000;

    // For AudioSource: a voice of `clip` played by `owner` at `volumeScale`
    // times the owner's volume; 0 while nothing mixes.
    int startVoice(AudioSource& owner, const AudioClip& clip, float volumeScale, bool main);
    void stopVoice(int voice);

    void endOfFrame() override;

private:
    struct Voice {
        Ref<AudioSource> owner;
        float volumeScale = 1.0f;
        bool main = false;
    };
    void syncVoices();
    void renderFrame();

    Engine& engine_;
    float listenerVolume_ = 1.0f;
    std::unique_ptr<AudioMixer> mixer_;
    std::unordered_map<int, Voice> voices_;
    Sink sink_;
    std::vector<int16_t> rendered_;
    double mixedSeconds_ = 0;
    long long framesRendered_ = 0;
};

}  // namespace engine
