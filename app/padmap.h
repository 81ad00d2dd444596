// The game controller of the window front-end: which of its buttons holds which button of the
// virtual controls while playing, which stick moves and which looks, and how the menus are
// walked with it. Names are SDL's names for the controller's buttons and axes.
#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "engine/ui/focusnavigator.h"

namespace app::padmap {

struct PadButton {
    const char* pad;  // "a", "b", "x", "y", "leftshoulder", "start", ...
    const char* button;
};

// A trigger (0 to 1) holding a button once pressed past halfway.
struct PadTrigger {
    const char* pad;
    const char* button;
};

// Stick parts read past this fraction of their travel, so a resting stick does not drift.
inline constexpr float kDeadZone = 0.15f;
// How fast a stick pushed to its end turns the view, in look-axis units per second (the mouse
// gives one unit per ten pixels); the look controllers apply the saved sensitivity on top.
inline constexpr float kLookPerSecond = 12.0f;
inline constexpr float kTriggerHeld = 0.5f;

inline constexpr const char* kMoveX = "leftx";
inline constexpr const char* kMoveY = "lefty";
inline constexpr const char* kLookXAxis = "rightx";
inline constexpr const char* kLookYAxis = "righty";

std::span<const PadButton> buttons();
std::span<const PadTrigger> triggers();

// The button a controller button holds while playing, or null.
const char* buttonFor(std::string_view pad);
// The button a trigger holds, or null.
const char* triggerFor(std::string_view pad);

// A stick part with its dead zone taken out, 0 inside it and growing to 1 at the end.
float deadZoned(float v);
// The look's response: the square of the dead-zoned deflection, with its sign, so small
// pushes aim finely and a full push turns fast.
float lookCurve(float v);

// In the menus: the focus step a button gives ("dpup" ...), or none.
std::optional<engine::FocusMove> focusMoveFor(std::string_view pad);
// "a" presses the focused widget; "b" and "start" are the game's back key.
bool isMenuPress(std::string_view pad);
bool isBack(std::string_view pad);

}  // namespace app::padmap
