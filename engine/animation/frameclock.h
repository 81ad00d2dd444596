// The clocks presentation pieces measure against. They read the frame's clocks
// directly, so a clip or a fade started inside a fixed step still lines up with
// the frame it belongs to (Time::time() reports the fixed clock there).
#pragma once

namespace engine {

class Component;

struct FrameClock {
    // Scaled game time of the current frame: a time scale of 0 holds it.
    static double gameTime();
    // Unscaled time of the current frame: runs on while the game is frozen.
    static double unscaledTime();
    // The same clocks of the engine the component's scene runs in.
    static double gameTime(const Component& c);
    static double unscaledTime(const Component& c);
    // Float frame times summed in double drift a little; an end due within
    // this much counts as reached, so a 0.5 s clip at 60 fps ends on frame 30.
    static constexpr double kTolerance = 1e-5;
};

}  // namespace engine
