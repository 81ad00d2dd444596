/*
 * Remembers the last value sent under each axis and button name, so repeats are dropped and letGo
 * releases only what is held.
 */
#include "app/autopilotcontrols.h"

#include <cmath>

namespace app {

namespace {
// Axis steps finer than this make no difference a player could feel.
constexpr float kAxisStep = 0.01f;
}  // namespace

void AutopilotControls::axis(const std::string& name, float value) {
    // To the nearest hundredth: 0.237 goes out as 0.24, 0.004 as 0.
    const float v = std::round(value / kAxisStep) * kAxisStep;
    auto [it, added] = axes_.try_emplace(name, 0.0f);
    if (!added && it->second == v) return;
    if (added && v == 0.0f) return;
    it->second = v;
    controls_.submitAxis(name, v);
}

void AutopilotControls::hold(const std::string& name, bool down) {
    // A new name starts as up, so releasing it sends nothing.
    bool& was = buttons_[name];
    if (was == down) return;
    was = down;
    controls_.submitButton(name, down);
}

void AutopilotControls::tap(const std::string& name) {
    // A held button goes up first, making the press a new one.
    hold(name, false);
    controls_.submitButton(name, true);
    controls_.submitButton(name, false);
}

void AutopilotControls::letGo() {
    // The name is already stored, so axis adds no entry mid-loop.
    for (auto& [name, v] : axes_)
        if (v != 0.0f) axis(name, 0.0f);
    for (auto& [name, down] : buttons_)
        if (down) {
            down = false;
            controls_.submitButton(name, false);
        }
}

bool AutopilotControls::held(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second;
}

}  // namespace app
