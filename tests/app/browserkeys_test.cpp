// The browser's key codes reach the same names the window gives, so one key map serves both.
#include <gtest/gtest.h>

#include <string>

#include "app/browserkeys.h"

// Pairs where the two names differ, such as Enter and Return, sit beside plain ones where the code
// only loses its prefix, as KeyW does.
TEST(BrowserKeys, CodesAreNamedAsTheWindowNamesKeys) {
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"KeyW", "W"},
        {"KeyA", "A"},
        {"Digit1", "1"},
        {"Space", "Space"},
        {"ShiftLeft", "Left Shift"},
        {"ControlLeft", "Left Ctrl"},
        {"Enter", "Return"},
        {"Escape", "Escape"},
        {"ArrowUp", "Up"},
        {"Tab", "Tab"},
        {"Backspace", "Backspace"},
        {"NumpadEnter", "Keypad Enter"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::keyNameForCode(c.code), c.name) << c.code;
}

TEST(BrowserKeys, CodesWithNoNameGiveNothing) {
    // Near misses of the letter and digit patterns: a bare prefix, a lower-case letter, two
    // characters after the prefix. Matching on the prefix alone would fail here.
    for (const char* code : {"", "Key", "Keyw", "KeyAB", "Digit", "Digit10", "F13", "MetaLeft"})
        EXPECT_EQ(app::keyNameForCode(code), "") << code;
}
