/*
 * Builds sounds from a bare length, from ready samples or from a function that makes them later.
 * Each constructor fills a Data and then shares it as const; after that only samples() changes it,
 * by running the render function once. An empty handle answers with zeros and empty values.
 */
#include "engine/audio/audioclip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const std::string kNoName;
const std::vector<float> kNoSamples;
}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds) {
    auto d = std::make_shared<Data>();
    d->name = std::move(name);
    d->length = std::max(0.0f, lengthSeconds);
    data_ = std::move(d);
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels) {
    auto d = std::make_shared<Data>();
    d->name = std::move(name);
    d->sampleRate = std::max(0, sampleRate);
    d->channels = std::max(1, channels);
    // Samples are divided by channels first: 96000 stereo samples at 48000 Hz are 48000 frames, so
    // 1 s. A rate of 0 leaves the length at 0 and avoids the division.
    if (d->sampleRate > 0)
        d->length = static_cast<float>(samples.size() / static_cast<size_t>(d->channels)) / d->sampleRate;
    d->samples = std::move(samples);
    data_ = std::move(d);
}

AudioClip::AudioClip(std::string name, float lengthSeconds, int sampleRate, Render render) {
    auto d = std::make_shared<Data>();
    d->name = std::move(name);
    d->length = std::isfinite(lengthSeconds) ? std::max(0.0f, lengthSeconds) : 0.0f;
    d->sampleRate = std::max(1, sampleRate);
    d->channels = 1;
    d->render = std::move(render);
    data_ = std::move(d);
}

const std::string& AudioClip::name() const { return data_ ? data_->name : kNoName; }
float AudioClip::length() const { return data_ ? data_->length : 0.0f; }
// A pending render counts as samples without being run.
bool AudioClip::hasSamples() const { return data_ && (data_->render || !data_->samples.empty()); }

const std::vector<float>& AudioClip::samples() const {
    if (!data_) return kNoSamples;
    if (data_->render) {
        Render render = std::move(data_->render);
        // A moved-from std::function has an unspecified state, so it is cleared explicitly; later
        // calls then skip this branch, even if the render gave nothing.
        data_->render = nullptr;
        data_->samples = render(data_->sampleRate);
    }
    return data_->samples;
}

int AudioClip::sampleRate() const { return data_ ? data_->sampleRate : 0; }
int AudioClip::channels() const { return data_ ? data_->channels : 0; }

}  // namespace engine
