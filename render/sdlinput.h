// What the window's events mean before the game sees them: SDL's events turned into plain
// values (keys by name, mouse buttons and motion, fingers and game controllers), in pixels of
// the drawable. Kept apart from the window so synthetic events can be fed to it in tests.
#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct WindowInput {
    struct Key {
        std::string name;  // as SDL names keys: "W", "Space", "Left Shift", "Escape"
        bool down;
    };
    struct Click {
        int button;  // 1 left, 2 middle, 3 right
        bool down;
        float x, y;  // pixels of the drawable, origin top left
    };
    enum class FingerPhase { Down, Move, Up };
    struct Finger {
        std::int64_t id;  // SDL's finger id, unique among the fingers down at once
        FingerPhase phase;
        float x, y;  // pixels of the drawable
    };
    // A game controller's button or axis by SDL's name for it ("a", "start", "dpup",
    // "leftx", "righttrigger"); sticks from -1 (left, up) to 1, triggers from 0 to 1.
    struct PadButton {
        std::string name;
        bool down;
    };
    struct PadAxis {
        std::string name;
        float value;
    };
    bool quit = false;
    bool resized = false;
    bool focusLost = false;
    bool focusGained = false;
    bool minimised = false;
    bool restored = false;
    std::vector<Key> keys;
    std::vector<Click> clicks;
    float mouseDx = 0, mouseDy = 0;
    bool mouseMoved = false;
    float mouseX = 0, mouseY = 0;  // where the pointer ended, pixels of the drawable
    bool mouseLeft = false;        // the pointer left the window
    std::string text;              // typed text (UTF-8), while text input is on
    std::vector<Finger> fingers;   // in the order they happened
    std::vector<PadButton> padButtons;
    std::vector<PadAxis> padAxes;
    std::vector<int> padsAdded;    // device indices of controllers plugged in
    std::vector<int> padsRemoved;  // instance ids of controllers pulled out
};

// From window points to drawable pixels (high-density screens have more pixels than points).
struct EventScale {
    float pointsToPixelsX = 1, pointsToPixelsY = 1;
    int drawableWidth = 0, drawableHeight = 0;  // fingers come as fractions of it
};

// Adds what `e` says to `in`. Mouse events SDL makes up from touches are left out: the finger
// events already carry those touches.
void translateEvent(const SDL_Event& e, const EventScale& scale, WindowInput& in);

}  // namespace render
