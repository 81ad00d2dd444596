/*
 * Works out what a source is playing from clocks alone: each voice stores an anchor time and the
 * seconds of clip already played at it, and its position is that amount plus the time since,
 * multiplied by the pitch. Starting a sound also asks the audio system for a mixer voice and adds
 * a play record, but neither is consulted when the source is asked what it plays. A change of
 * pitch or a pause must first fold the elapsed time into the voices, because played() applies one
 * pitch to the whole stretch since the anchor.
 */
#include "engine/audio/audiosource.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/frameclock.h"
#include "engine/audio/audiolistener.h"
#include "engine/audio/audiosystem.h"
#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"

namespace engine {

const FieldTable& AudioSource::publishedFields() {
    using C = AudioSource;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, playOnAwake),
        FPS_FIELD(C, ignoresListenerVolume),
        {"loop", &C::loop_},
        {"volume", &C::volume_},
        {"pitch", &C::pitch_},
        FPS_FIELD(C, spatial),
        FPS_FIELD(C, nearDistance),
        FPS_FIELD(C, farDistance),
    });
    return table;
}

void AudioSource::setLoop(bool on) {
    // A clip that already ran out stays over rather than coming back as a loop.
    if (mainPlaying_ && ended(main_, loop_)) mainPlaying_ = false;
    // A loop may have run through many lengths, which ended() would take as long over once looping
    // is off. Keeping only the remainder lets the current pass finish: 7 s into a 2 s clip becomes
    // 1 s, with 1 s left.
    if (loop_ && !on && mainPlaying_) {
        rebaseAll();
        if (main_.clip.length() > 0.0f) main_.playedAtAnchor = std::fmod(main_.playedAtAnchor, main_.clip.length());
    }
    loop_ = on;
}

void AudioSource::setVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::setPitch(float p) {
    // Must come before the new pitch is stored. 2 s at pitch 1 and then 3 s at pitch 2 make 2 + 6
    // = 8 s of clip; without the fold all 5 s would count double.
    rebaseAll();
    pitch_ = p;
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || clip.empty()) return;
    // Starting a sound also ends a pause for the one-shots, so their anchors move to now while
    // paused_ is still set.
    restartClocks();
    paused_ = false;
    // Must run before main_ is overwritten, since that would lose the id of the old mixer voice.
    unmix(main_);
    main_ = {clip, 1.0f, FrameClock::unscaledTime(*this), 0.0, mix(clip, 1.0f, true)};
    mainPlaying_ = true;
    recordPlay(clip, volume_, false);
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    if (!isActiveAndEnabled() || c.empty()) return;
    dropEndedOneShots();
    restartClocks();
    paused_ = false;
    oneShots_.push_back({c, volumeScale, FrameClock::unscaledTime(*this), 0.0, mix(c, volumeScale, false)});
    recordPlay(c, volumeScale, true);
}

void AudioSource::stop() {
    unmix(main_);
    for (Voice& v : oneShots_) unmix(v);
    mainPlaying_ = false;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    if (paused_) return;
    // Once paused_ is set, played() returns only the stored amount, so the time up to now has to
    // be folded in first.
    rebaseAll();
    paused_ = true;
}

void AudioSource::resume() { restartClocks(); }

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (mainPlaying_ && !ended(main_, loop_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [this](const Voice& v) { return !ended(v, false); });
}

float AudioSource::playbackTime() const {
    if (!mainPlaying_ || ended(main_, loop_)) return 0.0f;
    double t = played(main_);
    float len = main_.clip.length();
    if (loop_ && len > 0.0f) t = std::fmod(t, static_cast<double>(len));
    return static_cast<float>(t);
}

int AudioSource::oneShotsPlaying() const {
    if (paused_) return 0;
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [this](const Voice& v) { return !ended(v, false); }));
}

float AudioSource::effectiveVolume() const {
    return volume_ * (ignoresListenerVolume ? 1.0f : AudioListener::volume());
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

double AudioSource::played(const Voice& v) const {
    if (paused_) return v.playedAtAnchor;
    // A negative pitch runs forward at its magnitude: 2 s at pitch -1.5 adds 3 s.
    return v.playedAtAnchor + (FrameClock::unscaledTime(*this) - v.anchorTime) * std::fabs(pitch_);
}

bool AudioSource::ended(const Voice& v, bool looping) const {
    // A looping clip without length falls through to the length test instead of counting as
    // endless.
    if (looping && v.clip.length() > 0.0f) return false;
    return played(v) + FrameClock::kTolerance >= v.clip.length();
}

// Folds the time played so far into each voice, so a new pitch or a pause
// only affects what comes after.
void AudioSource::rebaseAll() {
    double now = FrameClock::unscaledTime(*this);
    // played() measures from the old anchor, so the amount is stored before the anchor moves.
    main_.playedAtAnchor = played(main_);
    main_.anchorTime = now;
    for (Voice& v : oneShots_) {
        v.playedAtAnchor = played(v);
        v.anchorTime = now;
    }
}

// After a pause every voice goes on from where it stood.
void AudioSource::restartClocks() {
    if (!paused_) return;
    double now = FrameClock::unscaledTime(*this);
    main_.anchorTime = now;
    for (Voice& v : oneShots_) v.anchorTime = now;
    paused_ = false;
}

void AudioSource::recordPlay(const AudioClip& c, float volume, bool oneShot) {
    plays_.push_back({c, volume, pitch_, oneShot});
    // Only the newest kPlayHistory records stay while playCount_ counts on: after 70 plays there
    // are 64 records and a count of 70.
    if (plays_.size() > kPlayHistory) plays_.pop_front();
    ++playCount_;
}

void AudioSource::dropEndedOneShots() {
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [this](const Voice& v) { return ended(v, false); }),
                    oneShots_.end());
}

int AudioSource::mix(const AudioClip& c, float volumeScale, bool main) {
    AudioSystem* audio = object().scene().engine().findSystem<AudioSystem>();
    return audio ? audio->startVoice(*this, c, volumeScale, main) : 0;
}

void AudioSource::unmix(Voice& v) {
    // Clearing the id below makes a second call do nothing.
    if (!v.mixed) return;
    if (AudioSystem* audio = object().scene().engine().findSystem<AudioSystem>()) audio->stopVoice(v.mixed);
    v.mixed = 0;
}

}  // namespace engine
