/*
 * Holds the fixed tables that tie controller buttons and triggers to the game's virtual buttons
 * and to menu moves, with lookups by name that give null or none for an unknown name. It also
 * shapes raw stick values for moving and looking. The functions keep no state, and the caller
 * picks the playing or the menu lookup.
 */
#include "app/padmap.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/controlstate.h"
#include "game/core/controlnames.h"
#include "game/player/playernames.h"
#include "game/weapons/gunbase.h"

namespace app::padmap {

namespace {

using namespace controlnames;
using namespace playernames;

// The lookup takes the first row that matches, so a controller button can have one action; two
// rows may share an action, as the left and right d-pad do.
const PadButton kButtons[] = {
    {"a", kJump},
    {"b", kCrouch},
    {"x", controlnames::kReload},
    {"y", kInventory},  // the weapons panel: switching weapons
    {"leftshoulder", controlnames::kThrowGrenade},
    {"rightshoulder", controlnames::kMelee},
    {"leftstick", kRun},
    {"rightstick", kScope},
    {"dpup", kHighJump},
    {"dpdown", kCrouchAim},
    {"dpleft", controlnames::kPeekFire},
    {"dpright", controlnames::kPeekFire},
    // The game's back key: pauses a match or a level.
    {"start", engine::kEscapeButton.data()},
};

const PadTrigger kTriggers[] = {
    {"lefttrigger", kAim},
    {"righttrigger", controlnames::kFire},
};

// The d-pad names also stand in kButtons, so the same press means something else while playing.
const struct {
    const char* pad;
    engine::FocusMove move;
} kFocusMoves[] = {
    {"dpup", engine::FocusMove::Up},
    {"dpdown", engine::FocusMove::Down},
    {"dpleft", engine::FocusMove::Left},
    {"dpright", engine::FocusMove::Right},
};

}  // namespace

std::span<const PadButton> buttons() { return kButtons; }
std::span<const PadTrigger> triggers() { return kTriggers; }

const char* buttonFor(std::string_view pad) {
    for (const PadButton& b : kButtons)
        if (pad == b.pad) return b.button;
    return nullptr;
}

const char* triggerFor(std::string_view pad) {
    for (const PadTrigger& t : kTriggers)
        if (pad == t.pad) return t.button;
    return nullptr;
}

float deadZoned(float v) {
    // Needed before the clamp, which would let NaN through.
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.0f, 1.0f);
    const float past = std::fabs(v) - kDeadZone;
    if (past <= 0) return 0;
    // Rescales what lies past the dead zone, so the output starts at 0 at its edge instead of
    // jumping to 0.15: 0.575 gives 0.425 / 0.85 = 0.5, and -0.575 gives -0.5.
    return std::copysign(past / (1 - kDeadZone), v);
}

float lookCurve(float v) {
    const float d = deadZoned(v);
    // Multiplying by the absolute value squares the size but keeps the sign: a stick at -0.575
    // gives -0.25.
    return d * std::fabs(d);
}

std::optional<engine::FocusMove> focusMoveFor(std::string_view pad) {
    for (const auto& m : kFocusMoves)
        if (pad == m.pad) return m.move;
    return std::nullopt;
}

bool isMenuPress(std::string_view pad) { return pad == "a"; }
bool isBack(std::string_view pad) { return pad == "b" || pad == "start"; }

}  // namespace app::padmap
