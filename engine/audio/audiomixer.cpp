/*
 * Plays clips through OpenAL, either on the sound device or into memory through a loopback device
 * read by render. start only prepares a source; the first update that does not hold the voice sets
 * it playing, later ones adjust it, and stop frees it. Each clip is converted to a 16-bit buffer
 * once, which its voices share. The current context belongs to the whole process, so the voice
 * calls select this mixer's own first.
 */
#include "engine/audio/audiomixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// More voices than this at once would only be noise on a phone speaker.
constexpr size_t kMostVoices = 96;

LPALCLOOPBACKOPENDEVICESOFT loopbackOpen() {
    // Loopback is an extension, so its functions are fetched by name at run time. openLoopback
    // checks that the extension is present before it calls the result.
    return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

}  // namespace

struct AudioMixer::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    ~Device() {
        // A context must not be current when it is destroyed, and the device can close only once
        // its contexts are gone. Either pointer may be null when opening stopped halfway.
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<AudioMixer> AudioMixer::openLoopback(std::string& why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        why = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    // Owns whatever has been opened so far, so each early return below also closes it.
    auto d = std::make_unique<Device>();
    d->device = loopbackOpen()(nullptr);
    if (!d->device) {
        why = "the loopback device did not open";
        return nullptr;
    }
    d->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(d->device, "alcRenderSamplesSOFT"));
    // Plain stereo panning: a listener's head model would colour what tests
    // measure. Floats, turned into 16 bits here: the device's own 16-bit output
    // is dithered, and silence must render as zeros.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kSampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    // The attributes are name and value pairs ended by a single 0.
    d->context = alcCreateContext(d->device, attributes);
    if (!d->context || !d->renderSamples) {
        why = "the loopback device takes no stereo at 48 kHz";
        return nullptr;
    }
    // Must come before the constructor, which sets the distance model on the current context.
    alcMakeContextCurrent(d->context);
    return std::unique_ptr<AudioMixer>(new AudioMixer(std::move(d), true));
}

std::unique_ptr<AudioMixer> AudioMixer::openDevice(std::string& why) {
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(nullptr);
    if (!d->device) {
        why = "no sound device";
        return nullptr;
    }
    d->context = alcCreateContext(d->device, nullptr);
    if (!d->context) {
        why = "the sound device gave no context";
        return nullptr;
    }
    alcMakeContextCurrent(d->context);
    return std::unique_ptr<AudioMixer>(new AudioMixer(std::move(d), false));
}

AudioMixer::AudioMixer(std::unique_ptr<Device> device, bool loopback)
    : device_(std::move(device)), loopback_(loopback) {
    // Voices are placed relative to a listener that stays at the origin
    // facing -z; the system turns world positions into that frame itself.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

AudioMixer::~AudioMixer() {
    // The sources go before the buffers, as OpenAL refuses to delete a buffer still attached to a
    // source. device_ is destroyed after this body, so the context is still alive here.
    alcMakeContextCurrent(device_->context);
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.id);
}

// Another engine of the same process may have made its own context current.
void AudioMixer::makeCurrent() const {
    if (alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
}

unsigned AudioMixer::bufferFor(const AudioClip& clip) {
    auto it = buffers_.find(clip.identity());
    if (it != buffers_.end()) return it->second.id;
    const std::vector<float>& samples = clip.samples();
    const int channels = clip.channels();
    // 0 stands for "no buffer", and start then gives no voice. Only mono and stereo have a format
    // below.
    if (samples.empty() || clip.sampleRate() <= 0 || (channels != 1 && channels != 2)) return 0;
    // Clamping keeps the rounded value within 16 bits: 0.5 becomes 16384, and both 1.0 and 2.0
    // become 32767.
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    ALuint id = 0;
    alGetError();  // only this call's error counts
    alGenBuffers(1, &id);
    alBufferData(id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    // The clip is kept beside the id because the key is an address, which stays unique only while
    // a copy of the sound lives.
    buffers_[clip.identity()] = {clip, id};
    return id;
}

int AudioMixer::start(const AudioClip& clip) {
    makeCurrent();
    // The voice limit is tested before bufferFor, so a full mixer does not synthesise a clip it
    // cannot play. Finished voices count too until stop removes them.
    if (!clip.hasSamples() || voices_.size() >= kMostVoices) return 0;
    const ALuint buffer = bufferFor(clip);
    if (!buffer) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    const int id = nextVoice_++;
    // Not started yet: the source stays silent until update has given it a gain and a place.
    voices_[id] = {source, false};
    return id;
}

void AudioMixer::update(int voice, const VoiceState& s) {
    makeCurrent();
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const ALuint src = it->second.source;
    // OpenAL rejects a negative gain, so it is raised to 0.
    alSourcef(src, AL_GAIN, std::max(0.0f, s.gain));
    alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcef(src, AL_REFERENCE_DISTANCE, s.nearDistance);
    alSourcef(src, AL_MAX_DISTANCE, s.farDistance);
    // With a rolloff of 1 the gain is scaled by near / distance: near 2 and distance 8 give 2 / (2
    // + (8 - 2)), a quarter. Closer than near or beyond far changes nothing more. A rolloff of 0
    // switches distance off.
    alSourcef(src, AL_ROLLOFF_FACTOR, s.spatial ? 1.0f : 0.0f);
    // OpenAL's listener looks down -z.
    const Vec3 at = s.spatial ? s.ear : Vec3{};
    // The ear frame has +z ahead, so z is flipped: a sound at z 5 goes to -5. A voice that is not
    // spatial sits on the listener.
    alSource3f(src, AL_POSITION, at.x, at.y, -at.z);
    // A pitch of 0 holds the voice just as a pause does. A negative pitch plays forwards at its
    // absolute speed, so -2 sounds like 2.
    const bool hold = s.paused || s.pitch == 0.0f;
    if (!hold) alSourcef(src, AL_PITCH, std::fabs(s.pitch));
    ALint state = AL_INITIAL;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    if (hold) {
        // Only a playing source is paused; one held before its first play keeps started false and
        // begins when the hold ends.
        if (state == AL_PLAYING) alSourcePause(src);
        return;
    }
    // Playing a source that already plays would restart it from the beginning. A started voice
    // that has reached its end is stopped, matches neither test and stays silent.
    if (!it->second.started || state == AL_PAUSED) {
        alSourcePlay(src);
        it->second.started = true;
    }
}

void AudioMixer::stop(int voice) {
    makeCurrent();
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

bool AudioMixer::playing(int voice) const {
    makeCurrent();
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    // A voice waiting for its first play counts as playing, or its owner could take it for
    // finished.
    if (!it->second.started) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // A paused voice still counts as playing.
    return state != AL_STOPPED;
}

void AudioMixer::render(int16_t* out, int frames) {
    if (!loopback_ || frames <= 0) return;
    makeCurrent();
    // The caller's out must have room for frames * kChannels values; on a device mixer it is left
    // untouched.
    std::vector<float> mix(static_cast<size_t>(frames) * kChannels);
    device_->renderSamples(device_->device, mix.data(), frames);
    std::transform(mix.begin(), mix.end(), out,
                   [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
}

void AudioMixer::pauseOutput(bool paused) {
    // A loopback device moves on only when render asks for frames, so it has no output to pause.
    if (loopback_ || !device_ || !device_->device) return;
    if (!alcIsExtensionPresent(device_->device, "ALC_SOFT_pause_device")) return;
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_->device, "alcDevicePauseSOFT"));
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device_->device, "alcDeviceResumeSOFT"));
    if (paused && pause) pause(device_->device);
    if (!paused && resume) resume(device_->device);
}

}  // namespace engine
