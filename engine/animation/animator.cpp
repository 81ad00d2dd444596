/*
 * Stores named parameters in maps and turns them into state changes once per update: a timed state
 * that has run out moves on first, then the earliest added transition whose condition holds is
 * taken. The setters change no state themselves, while play() acts at once. Timed moves,
 * transitions, play() and the first enabling go through enter(), which restarts the state's clock
 * and hands over from the old state's clip to the new one's on a ClipPlayer of the same object.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/clipplayer.h"
#include "engine/animation/frameclock.h"
#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"

namespace engine {

namespace {
template <class M, class V>
V valueOr(const M& map, const std::string& name, V fallback) {
    // Looked up with find, not [], so that asking for a name nobody has set adds no entry to the
    // map.
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

const FieldTable& Animator::publishedFields() {
    using C = Animator;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, defaultState),
    });
    return table;
}

void Animator::setTrigger(const std::string& name) {
    triggers_[name] = true;
    // Counts calls, not transitions: setting a trigger twice before an update adds 2 here but
    // leaves one flag, which one transition uses up.
    ++triggerCounts_[name];
    note(AnimatorRecord::Kind::Trigger, name, 0.0f);
}

void Animator::resetTrigger(const std::string& name) {
    triggers_[name] = false;
    note(AnimatorRecord::Kind::ResetTrigger, name, 0.0f);
}

bool Animator::isTriggerSet(const std::string& name) const { return valueOr(triggers_, name, false); }

bool Animator::consumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

void Animator::setBool(const std::string& name, bool value) {
    bools_[name] = value;
    note(AnimatorRecord::Kind::Bool, name, value ? 1.0f : 0.0f);
}

bool Animator::getBool(const std::string& name) const { return valueOr(bools_, name, false); }

void Animator::setFloat(const std::string& name, float value) {
    floats_[name] = value;
    // A direct write drops the stored easing speed, so a later damped call starts from rest at
    // this value.
    floatVelocity_[name] = 0.0f;
    note(AnimatorRecord::Kind::Float, name, value);
}

void Animator::setFloat(const std::string& name, float target, float dampTime, float step) {
    if (dampTime <= 0.0f) {
        setFloat(name, target);
        return;
    }
    // A name seen for the first time is created here at 0 and eases from there; its velocity is
    // kept under the same name between calls.
    float& v = floats_[name];
    v = smoothDamp(v, target, floatVelocity_[name], dampTime, step);
    note(AnimatorRecord::Kind::Float, name, v);
}

float Animator::getFloat(const std::string& name) const { return valueOr(floats_, name, 0.0f); }

void Animator::setInteger(const std::string& name, int value) {
    ints_[name] = value;
    note(AnimatorRecord::Kind::Integer, name, static_cast<float>(value));
}

int Animator::getInteger(const std::string& name) const { return valueOr(ints_, name, 0); }

void Animator::addState(AnimatorState s) {
    // A state of the same name is replaced in place. If it is the current one, its entry time
    // stays, so the new length counts from the original entry.
    auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& x) { return x.name == s.name; });
    if (it != states_.end()) *it = std::move(s);
    else states_.push_back(std::move(s));
}

void Animator::addTransition(AnimatorTransition t) { transitions_.push_back(std::move(t)); }

void Animator::play(const std::string& s) {
    note(AnimatorRecord::Kind::Play, s, 0.0f);
    enter(s);
}

float Animator::stateTime() const { return static_cast<float>(FrameClock::gameTime(*this) - enteredAt_); }

int Animator::triggerCount(const std::string& name) const { return valueOr(triggerCounts_, name, 0); }

void Animator::clearRecord() {
    // Clears what was noted, not the parameters: a trigger still waiting stays set.
    record_.clear();
    triggerCounts_.clear();
}

std::string Animator::lastTrigger() const {
    for (auto it = record_.rbegin(); it != record_.rend(); ++it)
        if (it->kind == AnimatorRecord::Kind::Trigger) return it->name;
    return {};
}

void Animator::onEnable() {
    // Coming back from being disabled keeps the state and its clock, since current_ is no longer
    // empty. A play() before the first enabling also wins over the default.
    if (current_.empty() && !defaultState.empty()) enter(defaultState);
}

// A timed move restarts the clock at the present game time, so overshoot is not carried over: a
// 0.50 s state left at 0.52 s gives its successor its full length. One timed move is made per
// call.
void Animator::update() {
    // Timed states first, so a transition can leave the state that follows
    // in the same frame, as it would if both had been one state.
    if (const AnimatorState* s = state(current_))
        if (s->length > 0.0f && !s->next.empty() && stateTime() + FrameClock::kTolerance >= s->length) enter(s->next);
    // The order of adding is the priority. Triggers read by transitions after the one taken stay
    // set for a later frame.
    for (const AnimatorTransition& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (!t.trigger.empty()) {
            // Reached only when `from` matches, so a trigger set in a state that does not read it
            // waits until a state that does. There is no check against `to` here: a trigger may
            // re-enter the current state and restart it.
            if (!consumeTrigger(t.trigger)) continue;
        } else if (!t.boolName.empty()) {
            // The value stays true from frame to frame, so without the test against `to` an
            // any-state transition would re-enter its target every frame and keep restarting its
            // clock and clip.
            if (getBool(t.boolName) != t.boolValue || current_ == t.to) continue;
        } else if (!t.floatName.empty()) {
            const float v = getFloat(t.floatName);
            // Both comparisons are strict: with a threshold of 0.5, a value of exactly 0.5
            // satisfies neither direction.
            if ((t.above ? !(v > t.threshold) : !(v < t.threshold)) || current_ == t.to) continue;
        } else {
            continue;
        }
        enter(t.to);
        break;  // one transition per frame
    }
}

void Animator::note(AnimatorRecord::Kind kind, const std::string& name, float value) {
    // A float eased every frame would fill the record; the older half goes.
    if (record_.size() >= kRecordLimit) record_.erase(record_.begin(), record_.begin() + kRecordLimit / 2);
    // At 512 entries the oldest 256 go before this one is added, leaving 257. Trigger counts live
    // in their own map and survive the trimming.
    record_.push_back({kind, name, value});
}

void Animator::enter(const std::string& s) {
    // Looked up before current_ is overwritten, or the old state's clip could no longer be found.
    // A name that was never added still becomes current, with no length and no clip, and holds
    // until something leaves it.
    const AnimatorState* left = state(current_);
    const AnimatorState* entered = state(s);
    current_ = s;
    enteredAt_ = FrameClock::gameTime(*this);
    auto* clips = getComponent<ClipPlayer>();
    if (!clips) return;
    // Stop comes before play: when both states use the same clip, or a state re-enters itself, the
    // reverse order would silence the clip just started.
    if (left && !left->clip.empty()) clips->stop(left->clip);
    if (entered && !entered->clip.empty()) clips->play(entered->clip);
}

const AnimatorState* Animator::state(const std::string& name) const {
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace engine
