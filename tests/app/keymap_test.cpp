// Every key the README lists reaches its control of the virtual controls.
#include <gtest/gtest.h>

#include <string>

#include "app/keymap.h"

using namespace app;

// Lists the keys that act as buttons. Several keys may share one control, such as both Shift keys
// for Fire2.
TEST(KeyMap, EachListedKeyHoldsItsButton) {
    const struct {
        const char* key;
        const char* button;
    } keys[] = {
        {"Space", "Jump"},     {"B", "Back"},           {"Left Shift", "Fire2"}, {"Right Shift", "Fire2"},
        {"C", "Crouch"},       {"Left Ctrl", "Crouch"}, {"X", "CrouchAim"},      {"R", "Reload"},
        {"G", "ThrowGrenade"}, {"V", "Melee"},          {"Q", "Fire3"},          {"E", "Fire3"},
        {"F", "Scope"},        {"Tab", "Inventory"},    {"Escape", "Escape"},
    };
    for (const auto& k : keys) {
        const char* button = keymap::buttonFor(k.key);
        // Stops here on null, since building a std::string from a null pointer below is undefined
        // behaviour.
        ASSERT_NE(button, nullptr) << k.key;
        EXPECT_EQ(std::string(button), k.button) << k.key;
        // A listed key is either a button or an axis, so the other lookup must give null.
        EXPECT_EQ(keymap::axisFor(k.key), nullptr) << k.key;
    }
    // An unmapped key gives null, not an empty name.
    EXPECT_EQ(keymap::buttonFor("P"), nullptr);
    EXPECT_EQ(keymap::buttonFor("space"), nullptr) << "the window's names, as it spells them";
}

// Opposite keys share an axis and differ in sign: W gives Vertical 1 and S gives -1.
TEST(KeyMap, TheMovementKeysPushTheStickAxesToEitherEnd) {
    const struct {
        const char* key;
        const char* axis;
        float value;
    } keys[] = {
        {"W", "Vertical", 1},   {"Up", "Vertical", 1},      {"S", "Vertical", -1},   {"Down", "Vertical", -1},
        {"D", "Horizontal", 1}, {"Right", "Horizontal", 1}, {"A", "Horizontal", -1}, {"Left", "Horizontal", -1},
    };
    for (const auto& k : keys) {
        const keymap::AxisKey* a = keymap::axisFor(k.key);
        // Guards the dereferences that follow.
        ASSERT_NE(a, nullptr) << k.key;
        EXPECT_EQ(std::string(a->axis), k.axis) << k.key;
        EXPECT_EQ(a->value, k.value) << k.key;
        EXPECT_EQ(keymap::buttonFor(k.key), nullptr) << k.key;
    }
}
