// Plays named clips on one object (a gun, the grenade thrower, the melee arm).
// There is no pose data here: what the game relies on is *when* a clip ends,
// so the player keeps clip time on game time (a time scale of 0 holds it) and
// a clip at speed s ends after length / s. The renderer may read clipTime().
// A clip's events are sent each frame, in update, for the clip time the frame
// played: every event passed since the last frame, in clip-time order, each
// once per pass, the last ones too on the frame the clip ends. Stopping or
// restarting a clip (also from one of its own events) drops the events it
// has not reached.
#pragma once
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animationclip.h"
#include "engine/objects/component.h"

namespace engine {

class ClipPlayer : public Component {
    FPS_COMPONENT(ClipPlayer)
public:
    static const FieldTable& publishedFields();

    // Adds a clip, or replaces the clip of the same name (a playing clip goes
    // on from where it is, with the new clip's events from there on).
    void addClip(AnimationClip clip);
    bool hasClip(const std::string& name) const;
    // Null when there is no clip of that name.
    const AnimationClip* clip(const std::string& name) const;
    // Length at speed 1; 0 for an unknown clip.
    float length(const std::string& name) const;
    // Changing the speed of a playing clip keeps the part already played.
    void setSpeed(const std::string& name, float speed);
    float speed(const std::string& name) const;
    std::vector<std::string> clipNames() const;

    // The clip play() uses with no name, and that plays when the object is
    // enabled if playAutomatically is set. Empty: none.
    std::string defaultClip;
    bool playAutomatically = true;
    const AnimationClip* defaultClipData() const { return clip(defaultClip); }
    float defaultLength() const { return length(defaultClip); }

    enum class PlayMode { Alongside, StopOthers };
    // Starts the clip from its beginning (restarting it if it plays). Other
    // clips go on unless asked to stop. False (and one log line per name)
    // when there is no such clip; false (and nothing played) while the
    // player or its object is not active.
    bool play(const std::string& name, PlayMode mode = PlayMode::Alongside);
    bool play() { return play(defaultClip); }
    void stop();
    void stop(const std::string& name);

    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;
    // Seconds of clip time played (speed applied); 0 when not playing.
    float clipTime(const std::string& name) const;
    // clipTime / length, 0..1 for a clip that does not loop.
    float normalizedTime(const std::string& name) const;

    // What was played, for tests and the debug overlay: the most recent names
    // (oldest first, at most kHistory) and the count per name since creation.
    const std::deque<std::string>& history() const { return history_; }
    int playCount(const std::string& name) const;
    static constexpr size_t kHistory = 64;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    // Clip time up to which events have been sent: below every event time,
    // so an event at 0 goes out on the first frame.
    static constexpr double kNoEventsSent = std::numeric_limits<double>::lowest();
    struct Running {
        double anchorTime = 0;  // game time at which `playedAtAnchor` was true
        double playedAtAnchor = 0;
        double eventsSentUpTo = kNoEventsSent;
    };
    struct Entry {
        AnimationClip clip;
        bool playing = false;
        Running run;
        // Changes whenever the clip is started, stopped or replaced, so events
        // found due for one run are not sent once that run is over.
        unsigned generation = 0;
    };
    // The operations of the entry's events that this frame's clip time has
    // passed, in order; marks them as sent.
    std::vector<std::string> dueEvents(Entry& e);
    void sendEvents(size_t index);
    const Entry* find(const std::string& name) const;
    Entry* find(const std::string& name);
    double played(const Entry& e) const;
    bool finished(const Entry& e) const;

    std::vector<Entry> clips_;
    std::deque<std::string> history_;
    std::map<std::string, int> counts_;
    std::vector<std::string> reportedMissing_;
};

}  // namespace engine
