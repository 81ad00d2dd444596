// A sound: a named handle to its length and, when loaded from a file, its
// samples. Copies share the same sound; an empty handle is "no clip set".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/reflection/fields.h"

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, float lengthSeconds);
    // Interleaved samples in [-1, 1]; the length follows from them.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    explicit operator bool() const { return data_ != nullptr; }
    bool empty() const { return data_ == nullptr; }
    // Same sound (not merely the same name).
    bool operator==(const AudioClip& o) const { return data_ == o.data_; }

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
        std::vector<float> samples;
        int sampleRate = 0;
        int channels = 0;
    };
    std::shared_ptr<const Data> data_;
};

// Published as the clip's name; a clip is wired by the scene, never set by text.
template <>
struct FieldCodec<AudioClip> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const AudioClip& clip) { return clip ? clip.name() : std::string(); }
};

}  // namespace engine
