// The desktop front-end: the game in a window at real time, drawn every
// frame, with the frame rate capped (30, 60 or 120) and vsync where the
// display offers it (the settings panel's cap unless --frame-cap names one),
// at the saved render scale. Keyboard, mouse, fingers and game controllers
// feed the virtual controls; a click or a finger reaches the UI widget under it. While the window has no focus or is
// minimised the game does not advance: it is paused.
#pragma once
#include <functional>
#include <iosfwd>

#include "app/camerashape.h"
#include "app/options.h"
#include "engine/loop/engine.h"

namespace app {

struct WindowRun {
    const RunOptions& options;
    engine::Engine& eng;
    // Plays the input script up to a simulated time.
    std::function<void(double)> playScript;
    // Around every frame, with its length (a recording hears the input between frames).
    std::function<void(double dt)> beforeFrame;
    std::function<void()> afterFrame;
    double simulatedSeconds = 0;
};

// A display server is named in the environment (X11 or Wayland).
bool hasDisplay();

// Runs until the window closes, the game quits or --seconds of game time
// have passed; returns the exit code. -1 (and a line on `err`) when no
// window can be opened, so the caller can go on headless.
int runWindow(WindowRun& run, std::ostream& err);

}  // namespace app
