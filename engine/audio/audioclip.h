// A sound: a named handle to its length and its samples. Samples come loaded,
// or are made on first use by the clip's own render function, so a run that
// mixes nothing never pays for synthesising them. Copies share the same
// sound; an empty handle is "no clip set".
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Makes `length` seconds of mono samples at the given rate.
    using Render = std::function<std::vector<float>(int sampleRate)>;

    AudioClip() = default;
    AudioClip(std::string name, float lengthSeconds);
    // Interleaved samples in [-1, 1]; the length follows from them.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
    // Mono samples made by `render` the first time they are asked for.
    AudioClip(std::string name, float lengthSeconds, int sampleRate, Render render);

    explicit operator bool() const { return data_ != nullptr; }
    bool empty() const { return data_ == nullptr; }
    // Same sound (not merely the same name).
    bool operator==(const AudioClip& o) const { return data_ == o.data_; }
    // Stands for the sound while some copy of it lives (a mixer keys its buffers by it).
    const void* identity() const { return data_.get(); }

    const std::string& name() const;
    float length() const;
    bool hasSamples() const;
    const std::vector<float>& samples() const;
    int sampleRate() const;
    int channels() const;

private:
    struct Data {
        std::string name;
        float length = 0.0f;
        int sampleRate = 0;
        int channels = 0;
        // Made once, on the first call of samples(); the handle stays const.
        mutable std::vector<float> samples;
        mutable Render render;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
