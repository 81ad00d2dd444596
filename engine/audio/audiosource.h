// A sound emitter on a scene object: one main clip (play, loop, pause, stop)
// plus any number of one-shots that play over it without replacing it. The
// source itself knows what it plays, mixer or not: "is playing" follows the
// clip length and pitch on unscaled time, as sound keeps going while the game
// is frozen. When the engine mixes (audio/audiosystem.h) each play is also a
// voice there. Every play is recorded for tests.
#pragma once
#include <deque>
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/objects/component.h"

namespace engine {

struct AudioPlayRecord {
    AudioClip clip;
    float volume = 1.0f;  // the source volume for play(), the one-shot's scale for a one-shot
    float pitch = 1.0f;
    bool oneShot = false;
};

class AudioSource : public Component {
    FPS_COMPONENT(AudioSource)
public:
    static const FieldTable& publishedFields();

    // Scene values. Changing the clip does not stop what plays.
    AudioClip clip;
    bool playOnAwake = true;  // plays `clip` when the object is enabled
    bool ignoresListenerVolume = false;
    // Heard from where it stands: fainter with distance from the listener and
    // panned to its side. Off, it plays straight into both ears (music, menus,
    // the player's own gun).
    bool spatial = false;
    float nearDistance = 2.0f;  // full loudness within it
    float farDistance = 60.0f;  // no fainter beyond it

    bool loop() const { return loop_; }
    void setLoop(bool on);
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    // A playing sound keeps the part already played; pitch 0 holds it.
    void setPitch(float p);

    // Starts `clip` from the beginning; one-shots go on. Ignored (and nothing
    // recorded) while the component or its object is not active.
    void play();
    // Plays `c` once at `volumeScale` times the source volume, beside the main clip.
    void playOneShot(const AudioClip& c, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void stop();
    void pause();
    void resume();

    // True while the main clip or a one-shot has not yet reached its end
    // (a looping main clip plays until stopped). False while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip, wrapped for a looping one.
    float playbackTime() const;
    int oneShotsPlaying() const;
    // volume x listener volume (unless ignored): what the mixer plays at.
    float effectiveVolume() const;

    const std::deque<AudioPlayRecord>& plays() const { return plays_; }
    int playCount() const { return playCount_; }
    const AudioPlayRecord* lastPlay() const { return plays_.empty() ? nullptr : &plays_.back(); }
    static constexpr size_t kPlayHistory = 64;

    void onEnable() override;
    void onDisable() override;

private:
    // Source-time played since the anchor, on unscaled time at the given pitch.
    struct Voice {
        AudioClip clip;
        float volumeScale = 1.0f;
        double anchorTime = 0;
        double playedAtAnchor = 0;
        int mixed = 0;  // its voice in the mixer, 0 for none
    };
    double played(const Voice& v) const;
    bool ended(const Voice& v, bool looping) const;
    void rebaseAll();
    void restartClocks();
    void recordPlay(const AudioClip& c, float volume, bool oneShot);
    void dropEndedOneShots();
    int mix(const AudioClip& c, float volumeScale, bool main);
    void unmix(Voice& v);

    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mainPlaying_ = false;
    bool paused_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
    std::deque<AudioPlayRecord> plays_;
    int playCount_ = 0;
};

}  // namespace engine
