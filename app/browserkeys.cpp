/*
 * Translates a key code in two stages: letters and digits are cut straight out of the code, and
 * the rest are looked up in a fixed table by exact, case-sensitive match.
 */
#include "app/browserkeys.h"

#include <array>
#include <utility>

namespace app {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kNamed = {{
    {"Space", "Space"},
    {"Enter", "Return"},
    {"NumpadEnter", "Keypad Enter"},
    {"Escape", "Escape"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"ShiftLeft", "Left Shift"},
    {"ShiftRight", "Right Shift"},
    {"ControlLeft", "Left Ctrl"},
    {"ControlRight", "Right Ctrl"},
    {"AltLeft", "Left Alt"},
    {"AltRight", "Right Alt"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Delete", "Delete"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PageUp"},
    {"PageDown", "PageDown"},
    {"CapsLock", "CapsLock"},
}};

}  // namespace

std::string keyNameForCode(std::string_view code) {
    // "KeyA".."KeyZ" and "Digit0".."Digit9" are the letter or the digit itself.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return std::string(1, code[3]);
    // The length is tested before the last character is read, so a short code is never indexed
    // past its end and "Digit10" does not pass for a digit.
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return std::string(1, code[5]);
    for (const auto& [browser, window] : kNamed)
        if (browser == code) return std::string(window);
    // A code outside both stages, such as "F1", ends here.
    return {};
}

}  // namespace app
