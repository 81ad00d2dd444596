/*
 * Keeps the mixer's voices in step with the sources that own them. Sources add and remove voices
 * as they play and stop, and at each frame end the table is walked to drop finished or ownerless
 * voices and send the others their current volume, pitch and place. A loopback mixer then renders
 * the stretch of time that has passed, after the walk so that the block is heard with this frame's
 * values.
 */
#include "engine/audio/audiosystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audiomixer.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"

namespace engine {

namespace {

// The ear sits on the main camera; a scene without one hears from the origin.
struct Ear {
    Vec3 at{}, right = Vec3::right(), up = Vec3::up(), ahead = Vec3::forward();
};

Ear ear() {
    Ear e;
    if (Camera* cam = Camera::main()) {
        const Transform& t = cam->object().transform();
        e.at = t.position();
        e.right = t.right();
        e.up = t.up();
        e.ahead = t.forward();
    }
    return e;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setListenerVolume(float v) { listenerVolume_ = std::clamp(v, 0.0f, 1.0f); }

bool AudioSystem::startLoopback(std::string& why) {
    closeMixer();
    mixer_ = AudioMixer::openLoopback(why);
    // Both counters restart together, because renderFrame() works from the difference between
    // them.
    mixedSeconds_ = 0;
    framesRendered_ = 0;
    return mixer_ != nullptr;
}

void AudioSystem::openDevice() {
    closeMixer();
    std::string why;
    mixer_ = AudioMixer::openDevice(why);
    if (!mixer_) engine_.log().write("audio: " + why + "; the game runs silent", false);
}

void AudioSystem::closeMixer() {
    // The ids in this table mean something only to the mixer that gave them, so they go with it.
    voices_.clear();
    mixer_.reset();
}

int AudioSystem::startVoice(AudioSource& owner, const AudioClip& clip, float volumeScale, bool main) {
    if (!mixer_) return 0;
    const int id = mixer_->start(clip);
    // A 0 from the mixer is passed on unrecorded; the source then keeps its own time without being
    // heard.
    if (id) voices_[id] = {Ref<AudioSource>(&owner), volumeScale, main};
    return id;
}

void AudioSystem::stopVoice(int voice) {
    if (!mixer_ || !voice) return;
    mixer_->stop(voice);
    voices_.erase(voice);
}

void AudioSystem::endOfFrame() {
    if (!mixer_) return;
    syncVoices();
    if (mixer_->isLoopback()) renderFrame();
}

void AudioSystem::syncVoices() {
    const Ear e = ear();
    for (auto it = voices_.begin(); it != voices_.end();) {
        AudioSource* s = it->second.owner.get();
        if (!s || !mixer_->playing(it->first)) {
            mixer_->stop(it->first);
            // erase() gives the next entry, so the iterator is advanced by hand only for a voice
            // that stays.
            it = voices_.erase(it);
            continue;
        }
        AudioMixer::VoiceState v;
        v.gain = s->effectiveVolume() * it->second.volumeScale;
        v.pitch = s->pitch();
        v.loop = it->second.main && s->loop();
        v.paused = s->isPaused();
        v.spatial = s->spatial;
        v.nearDistance = s->nearDistance;
        // Keeps the range from turning inside out: near 10 and far 5 are sent as 10 and 10.
        v.farDistance = std::max(s->nearDistance, s->farDistance);
        const Vec3 rel = s->object().transform().position() - e.at;
        // Projects the offset onto the ear's axes, so a sound 3 units straight to the right gives
        // (3, 0, 0) whichever way the camera faces.
        v.ear = {dot(rel, e.right), dot(rel, e.up), dot(rel, e.ahead)};
        mixer_->update(it->first, v);
        ++it;
    }
}

void AudioSystem::renderFrame() {
    mixedSeconds_ += engine_.time().unscaledDeltaTime;
    // Rounding the running total keeps fractions from being lost. At 144 frames a second each is
    // due 333.33 samples, and the blocks come out as 333, 334, 333, which is exactly 1000 after
    // three.
    const long long due = std::llround(mixedSeconds_ * kSampleRate) - framesRendered_;
    if (due <= 0) return;
    std::vector<int16_t> block(static_cast<size_t>(due) * AudioMixer::kChannels);
    mixer_->render(block.data(), static_cast<int>(due));
    framesRendered_ += due;
    if (sink_) sink_(block.data(), static_cast<size_t>(due));
    else rendered_.insert(rendered_.end(), block.begin(), block.end());
}

void AudioSystem::pauseOutput(bool paused) {
    if (mixer_) mixer_->pauseOutput(paused);
}

}  // namespace engine
