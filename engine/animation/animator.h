// A parameter-driven animation state machine. The game sets triggers,
// booleans, floats and integers by name and may jump to a state; the state
// logic (states and transitions added by the scene author) runs each frame on
// game time and consumes the triggers its transitions read. A state may play a
// clip of a ClipPlayer on the same object while it lasts. Every parameter
// write is recorded so tests can see what the game asked for ("detect",
// "vibrate", "select", "equip" ...). The renderer reads currentState().
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/objects/component.h"

namespace engine {

// A state: a length in seconds (0: holds until a transition leaves it), the
// state that follows when the length has run out (empty: stays), and the clip
// of the object's ClipPlayer that plays while the animator is in it (empty:
// none), so the clip's events go out from that state.
struct AnimatorState {
    AnimatorState() = default;
    AnimatorState(std::string name_, float length_ = 0.0f, std::string next_ = {}, std::string clip_ = {})
        : name(std::move(name_)), length(length_), next(std::move(next_)), clip(std::move(clip_)) {}

    std::string name;
    float length = 0.0f;
    std::string next;
    std::string clip;
};

// Leaves `from` (empty: any state) for `to` when its condition holds: a trigger
// that is set (and is then consumed), or a boolean with the given value.
struct AnimatorTransition {
    static AnimatorTransition onTrigger(std::string from, std::string to, std::string trigger) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.trigger = std::move(trigger);
        return t;
    }
    static AnimatorTransition onBool(std::string from, std::string to, std::string name, bool value) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.boolName = std::move(name);
        t.boolValue = value;
        return t;
    }
    // A float above `threshold` (`above`) or below it.
    static AnimatorTransition onFloat(std::string from, std::string to, std::string name, float threshold, bool above) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.floatName = std::move(name);
        t.threshold = threshold;
        t.above = above;
        return t;
    }

    std::string from;
    std::string to;
    std::string trigger;
    std::string boolName;
    bool boolValue = true;
    std::string floatName;
    float threshold = 0.0f;
    bool above = true;
};

struct AnimatorRecord {
    enum class Kind { Trigger, ResetTrigger, Bool, Float, Integer, Play };
    Kind kind;
    std::string name;
    float value = 0.0f;  // bool as 0/1; 0 for triggers and plays
};

class Animator : public Component {
    FPS_COMPONENT(Animator)
public:
    static const FieldTable& publishedFields();

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    // True (and clears it) when the trigger was set: what a transition does.
    bool consumeTrigger(const std::string& name);

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;

    void setFloat(const std::string& name, float value);
    // Moves the float toward `target` by one damping step of `step` seconds,
    // settling in about `dampTime` seconds; called every frame it eases in.
    void setFloat(const std::string& name, float target, float dampTime, float step);
    float getFloat(const std::string& name) const;

    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;

    // State logic.
    void addState(AnimatorState state);
    void addTransition(AnimatorTransition t);
    // The state entered when the animator is enabled for the first time.
    std::string defaultState;
    void play(const std::string& state);
    const std::string& currentState() const { return current_; }
    // Game-time seconds spent in the current state.
    float stateTime() const;

    const std::vector<AnimatorRecord>& record() const { return record_; }
    // Times the trigger was set since creation (or since clearRecord).
    int triggerCount(const std::string& name) const;
    // The last trigger that was set, empty when none.
    std::string lastTrigger() const;
    void clearRecord();
    static constexpr size_t kRecordLimit = 512;

    void onEnable() override;
    void update() override;

private:
    void note(AnimatorRecord::Kind kind, const std::string& name, float value);
    void enter(const std::string& state);
    const AnimatorState* state(const std::string& name) const;

    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, float> floatVelocity_;
    std::map<std::string, int> ints_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string current_;
    double enteredAt_ = 0;
    std::vector<AnimatorRecord> record_;
    std::map<std::string, int> triggerCounts_;
};

}  // namespace engine
