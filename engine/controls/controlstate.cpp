/*
 * Turns queued input into one steady picture per frame. Submissions only append to three queues;
 * beginFrame drains them, first buttons, then axes, then touches, and the reads return what it
 * left behind. Edges and touch movement are reset at the start of that step, so they last one
 * frame. A press or touch that would start and end within one frame has its end put off to the
 * next, so the game cannot miss it.
 */
#include "engine/controls/controlstate.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ControlState::beginFrame(float unscaledDt) {
    applyButtons();
    applyAxes(unscaledDt);
    applyTouches();
}

void ControlState::applyButtons() {
    for (auto& [name, b] : buttons_) {
        // Edges last one frame. A release put off from the previous frame lands here, before new
        // events, so a fresh press this frame counts as a new one.
        b.down = b.up = false;
        if (b.releaseNextFrame) {
            b.held = false;
            b.up = true;
            b.releaseNextFrame = false;
        }
    }
    for (const auto& event : buttonEvents_) {
        // Press and release queued together: the press sets held and down, the release sees down
        // and is put off, and the next frame shows up. A button held from before that is released
        // and pressed again in one frame reads both up and down.
        Button& b = buttons_.try_emplace(event.name).first->second;
        if (event.held) {
            // Pressed again before a deferred release landed: it simply stays held.
            if (b.releaseNextFrame) b.releaseNextFrame = false;
            else if (!b.held) b.held = b.down = true;
        } else if (b.held) {
            // Released in the frame it went down: let the game see it held for this one frame.
            if (b.down) b.releaseNextFrame = true;
            else {
                b.held = false;
                b.up = true;
            }
        }
    }
    buttonEvents_.clear();
}

void ControlState::applyAxes(float unscaledDt) {
    // Several values for one axis in a frame collapse to the last one submitted.
    for (const auto& event : axisEvents_) axes_[event.name].raw = event.value;
    axisEvents_.clear();

    // A negative time would make the step negative and push the smoothed value away from its
    // target.
    const float dt = std::max(unscaledDt, 0.0f);
    for (auto& [name, a] : axes_) {
        if (a.rate <= 0) {
            a.smoothed = a.raw;
            continue;
        }
        const float step = a.rate * dt;
        const float gap = a.raw - a.smoothed;
        // Landing on raw once the gap fits in a step prevents overshoot. With rate 3 and dt 0.1,
        // an axis going from 0 to 1 reads 0.3, 0.6, 0.9, then 1.
        a.smoothed = std::abs(gap) <= step ? a.raw : a.smoothed + (gap > 0 ? step : -step);
    }
}

void ControlState::applyTouches() {
    // Touches whose end was put off have now been seen for one frame; they leave before new
    // events, so the same id can begin afresh.
    std::erase_if(touches_, [](const ActiveTouch& t) { return t.endNextFrame; });
    for (auto& t : touches_) {
        t.touch.deltaX = t.touch.deltaY = 0;
        t.frameStartX = t.touch.x;
        t.frameStartY = t.touch.y;
        t.beganThisFrame = false;
    }
    for (const auto& event : touchEvents_) applyTouchEvent(event);
    touchEvents_.clear();
}

void ControlState::applyTouchEvent(const TouchEvent& event) {
    ActiveTouch* active = findTouch(event.id);
    switch (event.kind) {
        case TouchEventKind::Begin:
            if (!active) {
                ActiveTouch t;
                t.touch = {event.id, event.x, event.y, 0, 0};
                t.frameStartX = event.x;
                t.frameStartY = event.y;
                t.beganThisFrame = true;
                touches_.push_back(t);
                // The push may move the vector's storage, so pointers from findTouch are not used
                // past this point.
                return;
            }
            // A source that lost an end and begins the same finger again: keep it as one touch.
            active->endNextFrame = false;
            [[fallthrough]];
        case TouchEventKind::Move:
            if (!active) return;
            active->touch.x = event.x;
            active->touch.y = event.y;
            // Measured from the frame's start, not the previous event: from 100, moves to 110 and
            // then 130 give a delta of 30.
            active->touch.deltaX = event.x - active->frameStartX;
            active->touch.deltaY = event.y - active->frameStartY;
            return;
        case TouchEventKind::End:
            if (!active) return;
            // A touch from an earlier frame vanishes at once; one that began this frame stays
            // listed until the next.
            if (active->beganThisFrame) active->endNextFrame = true;
            else std::erase_if(touches_, [&](const ActiveTouch& t) { return t.touch.id == event.id; });
            return;
    }
}

// The pointer is good only until touches_ gains or loses an entry.
ControlState::ActiveTouch* ControlState::findTouch(int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const ActiveTouch& t) { return t.touch.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

float ControlState::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.smoothed;
}

float ControlState::axisRaw(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.raw;
}

bool ControlState::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool ControlState::buttonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

bool ControlState::buttonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

Touch ControlState::touch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return touches_[static_cast<size_t>(index)].touch;
}

void ControlState::setAxisRate(std::string_view name, float unitsPerSecond) {
    // An axis already known keeps its raw and smoothed values; a new one starts at 0.
    auto it = axes_.try_emplace(std::string(name)).first;
    it->second.rate = unitsPerSecond;
}

void ControlState::submitButton(std::string_view name, bool held) {
    // The listener runs right away, before the change is queued, and hears a button as 1 or 0.
    // Touches are not passed to it.
    if (submitListener_) submitListener_(name, false, held ? 1.0f : 0.0f);
    buttonEvents_.push_back({std::string(name), held});
}

void ControlState::submitAxis(std::string_view name, float value) {
    if (submitListener_) submitListener_(name, true, value);
    axisEvents_.push_back({std::string(name), value});
}

void ControlState::submitTouchBegin(int id, float x, float y) {
    touchEvents_.push_back({TouchEventKind::Begin, id, x, y});
}

void ControlState::submitTouchMove(int id, float x, float y) {
    touchEvents_.push_back({TouchEventKind::Move, id, x, y});
}

// The zero position is a filler that the end case does not read; the touch keeps its last place.
void ControlState::submitTouchEnd(int id) { touchEvents_.push_back({TouchEventKind::End, id, 0, 0}); }

}  // namespace engine
