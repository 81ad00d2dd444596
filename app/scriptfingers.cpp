/*
 * Turns due script commands into calls on the pointer router. Finger commands, text and keys pass
 * straight through, while a click, tap or drag becomes a gesture: begin presses the finger down
 * and records it, and later calls to step move it along and lift it. Pixel positions come from the
 * router's current screen size.
 */
#include "app/scriptfingers.h"

#include <algorithm>

#include "app/inputscript.h"
#include "engine/ui/hittest.h"

namespace app {

std::string ScriptFingers::apply(const ScriptCommand& c, double t) {
    const ScriptPointer& p = c.pointer;
    switch (c.verb) {
        case ScriptVerb::Click: return click(c, t);
        case ScriptVerb::Finger:
            if (p.phase == FingerPhase::Down) router_.fingerDown(p.finger, px(p.x), py(p.y));
            else if (p.phase == FingerPhase::Move) router_.fingerMove(p.finger, px(p.x), py(p.y));
            else router_.fingerUp(p.finger, px(p.x), py(p.y));
            break;
        // A tap is a gesture of zero seconds that stays where it began, so step lifts it on its
        // first call past t.
        case ScriptVerb::Tap: begin(px(p.x), py(p.y), px(p.x), py(p.y), t, 0); break;
        case ScriptVerb::Drag: begin(px(p.x), py(p.y), px(p.toX), py(p.toY), t, p.seconds); break;
        case ScriptVerb::Type:
            router_.typeText(c.name);
            router_.enter();
            break;
        case ScriptVerb::Text: router_.typeText(c.name); break;
        case ScriptVerb::Key:
            if (c.name == "Enter") router_.enter();
            else router_.backspace();
            break;
        default: break;
    }
    return {};
}

std::string ScriptFingers::click(const ScriptCommand& c, double t) {
    const std::string& name = c.call.type;
    const engine::UiLayout layout = engine::layoutUi(eng_.scene(), router_.screenWidth(), router_.screenHeight());
    const std::vector<const engine::UiNode*> named = engine::shownWidgetsNamed(layout, name);
    const std::string where = "input script line " + std::to_string(c.line) + ": click " + name;
    if (named.empty()) return where + ": no shown widget has that name";
    if (named.size() > 1) return where + ": " + std::to_string(named.size()) + " shown widgets share that name";
    const engine::PixelRect r = named.front()->visible();
    begin(r.centreX(), r.centreY(), r.centreX(), r.centreY(), t, 0);
    return {};
}

void ScriptFingers::begin(float fromX, float fromY, float toX, float toY, double t, double seconds) {
    // Takes the lowest number no running gesture holds, so overlapping gestures keep separate
    // fingers and a lifted number can be used again.
    int finger = kFirstGestureFinger;
    while (std::any_of(gestures_.begin(), gestures_.end(), [&](const Gesture& g) { return g.finger == finger; }))
        ++finger;
    gestures_.push_back({finger, fromX, fromY, toX, toY, t, seconds});
    router_.fingerDown(finger, fromX, fromY);
}

void ScriptFingers::step(double t) {
    for (auto it = gestures_.begin(); it != gestures_.end();) {
        const Gesture& g = *it;
        // Down before one frame, so even a tap is held through a frame before it lifts.
        if (t <= g.start) {
            ++it;
            continue;
        }
        // With zero seconds this is already true, so the division below is not reached. A drag
        // begun at 1.0 s for 0.5 s has k = 0.5 at 1.25 s, half way.
        const bool done = t + InputScriptPlayer::kTimeTolerance >= g.start + g.seconds;
        const auto k = done ? 1.0f : static_cast<float>((t - g.start) / g.seconds);
        const float x = g.fromX + (g.toX - g.fromX) * k, y = g.fromY + (g.toY - g.fromY) * k;
        router_.fingerMove(g.finger, x, y);
        if (!done) {
            ++it;
            continue;
        }
        // g refers into the vector and is invalid after the erase, so the finger number is copied
        // out first.
        const int finger = g.finger;
        it = gestures_.erase(it);
        router_.fingerUp(finger, x, y);
    }
}

float ScriptFingers::px(float fraction) const {
    const auto w = static_cast<float>(router_.screenWidth());
    // A fraction of 1 on a width of 1280 gives 1279, the last pixel. The inner max keeps the upper
    // bound from falling below 0 when the width is 0.
    return std::clamp(fraction * w, 0.0f, std::max(0.0f, w - 1));
}

float ScriptFingers::py(float fraction) const {
    const auto h = static_cast<float>(router_.screenHeight());
    return std::clamp(fraction * h, 0.0f, std::max(0.0f, h - 1));
}

}  // namespace app
