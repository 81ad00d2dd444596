/*
 * Feeds a game controller's events into the virtual controls while playing and into the menu focus
 * otherwise. Once a frame, apply() settles a change of mode or a removed controller, then passes
 * on the buttons and then the axes. Buttons and triggers go through hold(), which remembers what
 * is down so that releaseAll() can let go of it. The look stick is just stored, and lookX() and
 * lookY() turn it into a view change for the time step they are given.
 */
#include "app/padcontrols.h"

#include <cmath>

#include "app/padmap.h"
#include "game/core/controlnames.h"
#include "game/player/playernames.h"

namespace app {

namespace {
// A stick pushed past this far in the menus steps the focus once, until it comes back.
constexpr float kFlick = 0.5f;
}  // namespace

void PadControls::apply(const render::WindowInput& in, bool playing) {
    if (playing != playing_) {
        // Has to run before playing_ changes: releaseAll() reads the old value to decide whether
        // the move axes must be set back to zero.
        releaseAll();
        playing_ = playing;
    }
    // Comes before this frame's button events, so a press arriving in the same frame still counts.
    if (!in.padsRemoved.empty()) releaseAll();
    for (const auto& b : in.padButtons) {
        if (playing_) playButton(b);
        else menuButton(b);
    }
    for (const auto& a : in.padAxes) axis(a);
}

void PadControls::playButton(const render::WindowInput::PadButton& b) {
    if (const char* button = padmap::buttonFor(b.name)) hold(button, b.down);
}

void PadControls::menuButton(const render::WindowInput::PadButton& b) {
    if (!b.down) return;
    if (auto move = padmap::focusMoveFor(b.name)) focus_.move(*move);
    else if (padmap::isMenuPress(b.name)) focus_.press();
    else if (padmap::isBack(b.name)) {
        // Down and up at once: the controls still show it held for this one frame.
        controls_.submitButton(engine::kEscapeButton, true);
        controls_.submitButton(engine::kEscapeButton, false);
    }
}

void PadControls::axis(const render::WindowInput::PadAxis& a) {
    if (const char* button = padmap::triggerFor(a.name)) {
        // A trigger reports a stream of values, and hold() boils it down: 0.3, 0.6, 0.8, 0.4 gives
        // one press and one release. In the menus the value is dropped.
        if (playing_) hold(button, a.value >= padmap::kTriggerHeld);
        return;
    }
    const std::string_view n = a.name;
    if (n == padmap::kLookXAxis) lookX_ = a.value;
    else if (n == padmap::kLookYAxis) lookY_ = a.value;
    else if (n == padmap::kMoveX || n == padmap::kMoveY) {
        float& value = n == padmap::kMoveX ? moveX_ : moveY_;
        value = a.value;
        if (!playing_) {
            if (n == padmap::kMoveX) flick(flickX_, a.value, engine::FocusMove::Left, engine::FocusMove::Right);
            else flick(flickY_, a.value, engine::FocusMove::Up, engine::FocusMove::Down);
            return;
        }
        // The controller's stick y runs down; the game's forward is up.
        controls_.submitAxis(n == padmap::kMoveX ? controlnames::kHorizontal : controlnames::kVertical,
                             n == padmap::kMoveX ? padmap::deadZoned(a.value) : -padmap::deadZoned(a.value));
    }
}

void PadControls::flick(float& latch, float v, engine::FocusMove less, engine::FocusMove more) {
    // The latch keeps the side last seen: 0.6, 0.9, 0.2, 0.6 moves the focus twice, and a jump
    // from 0.6 to -0.6 moves it once each way.
    const float side = v >= kFlick ? 1.0f : v <= -kFlick ? -1.0f : 0.0f;
    if (side != 0 && side != latch) focus_.move(side < 0 ? less : more);
    latch = side;
}

float PadControls::lookX(float dt) const {
    // A full push gives 12 units a second, so 0.2 units in a step of 1/60 s.
    return playing_ ? padmap::lookCurve(lookX_) * padmap::kLookPerSecond * dt : 0;
}

float PadControls::lookY(float dt) const {
    return playing_ ? -padmap::lookCurve(lookY_) * padmap::kLookPerSecond * dt : 0;
}

void PadControls::hold(const char* button, bool down) {
    // Drops repeats, and also the release of a button that releaseAll() has already let go.
    if (down == (held_.count(button) > 0)) return;
    controls_.submitButton(button, down);
    if (down) held_.insert(button);
    else held_.erase(button);
}

void PadControls::releaseAll() {
    // Submits directly because hold() would erase from the set while it is being walked.
    for (const std::string& b : held_) controls_.submitButton(b, false);
    held_.clear();
    if (playing_ && (moveX_ != 0 || moveY_ != 0)) {
        controls_.submitAxis(controlnames::kHorizontal, 0);
        controls_.submitAxis(controlnames::kVertical, 0);
    }
    moveX_ = moveY_ = lookX_ = lookY_ = 0;
    flickX_ = flickY_ = 0;
}

}  // namespace app
