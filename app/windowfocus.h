// Whether the game runs while its window is in the background: it pauses
// when the window loses focus or is minimised, and goes on when it is back
// in focus and shown. Each change is said once in the log.
#pragma once
#include <string>

#include "render/window.h"

namespace app {

class WindowFocus {
public:
    static constexpr const char* kPausedLine = "Window out of focus: the game pauses";
    static constexpr const char* kResumedLine = "Window back in focus: the game goes on";

    // Takes a batch of window events; returns the log line when the game
    // pauses or resumes with it, empty otherwise.
    std::string apply(const render::WindowInput& in);
    bool paused() const { return !focused_ || minimised_; }

private:
    bool focused_ = true;
    bool minimised_ = false;
};

}  // namespace app
