/*
 * Two constant tables tie key names to virtual buttons and to axis ends, and short linear searches
 * read them. buttonFor() and axisFor() go from a key to what it drives, while isButton() checks a
 * name from the button side. The spans and pointers handed out refer to these static tables, so
 * they stay valid throughout the run.
 */
#include "app/keymap.h"

#include "engine/controls/controlstate.h"
#include "game/core/controlnames.h"
#include "game/player/playernames.h"
#include "game/weapons/gunbase.h"

namespace app::keymap {

namespace {

using namespace controlnames;
using namespace playernames;

// Several keys may share a button, but a key belongs in one row only, as buttonFor() stops at the
// first match.
const KeyButton kKeyButtons[] = {
    {"Space", kJump},
    {"B", kHighJump},
    {"Left Shift", kRun},
    {"Right Shift", kRun},
    {"C", kCrouch},
    {"Left Ctrl", kCrouch},
    {"X", kCrouchAim},
    {"R", controlnames::kReload},
    {"G", controlnames::kThrowGrenade},
    {"V", controlnames::kMelee},
    {"Q", controlnames::kPeekFire},
    {"E", controlnames::kPeekFire},
    {"F", kScope},
    {"Tab", kInventory},
    // The game's back key: pauses a match or a level, steps back in the menus.
    {"Escape", engine::kEscapeButton.data()},
};

const AxisKey kAxisKeys[] = {
    {"W", kVertical, 1},   {"Up", kVertical, 1},      {"S", kVertical, -1},   {"Down", kVertical, -1},
    {"D", kHorizontal, 1}, {"Right", kHorizontal, 1}, {"A", kHorizontal, -1}, {"Left", kHorizontal, -1},
};

}  // namespace

std::span<const KeyButton> keyButtons() { return kKeyButtons; }
std::span<const AxisKey> axisKeys() { return kAxisKeys; }

const char* buttonFor(std::string_view key) {
    for (const KeyButton& k : kKeyButtons)
        if (key == k.key) return k.button;
    return nullptr;
}

const AxisKey* axisFor(std::string_view key) {
    for (const AxisKey& a : kAxisKeys)
        if (key == a.key) return &a;
    return nullptr;
}

// Fire and aim have no key in the table, so they are tested apart.
bool isButton(std::string_view name) {
    if (name == controlnames::kFire || name == controlnames::kAim) return true;
    for (const KeyButton& k : kKeyButtons)
        if (name == k.button) return true;
    return false;
}

}  // namespace app::keymap
