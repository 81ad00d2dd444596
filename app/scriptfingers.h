// The input script's presses on the screen, fed to the engine's pointer router as a finger
// would make them: `finger` as written, a tap (and `click NAME`, a tap at the centre of the
// named widget) as a finger down before one frame and up before the next, a drag as a finger
// down, moving a step every frame, up at its end. Positions are fractions of the screen.
#pragma once
#include <string>
#include <vector>

#include "app/inputscript.h"
#include "engine/loop/engine.h"
#include "engine/ui/pointerrouter.h"

namespace app {

class ScriptFingers {
public:
    // Taps and drags use fingers of their own, numbered after the script's.
    static constexpr int kFirstGestureFinger = ScriptPointer::kMaxFinger + 1;

    explicit ScriptFingers(engine::Engine& eng) : eng_(eng), router_(eng.system<engine::PointerRouter>()) {}

    // Runs one due command at simulated time `t`. Returns why a click cannot press (no shown
    // widget of that name, or more than one), which ends the run; empty otherwise.
    std::string apply(const ScriptCommand& command, double t);
    // Once before every frame, before the commands due then: moves the drags on and lifts the
    // taps and the finished drags of the frames before.
    void step(double t);

private:
    struct Gesture {
        int finger;
        float fromX, fromY, toX, toY;  // pixels
        double start, seconds;
    };
    std::string click(const ScriptCommand& command, double t);
    void begin(float fromX, float fromY, float toX, float toY, double t, double seconds);
    float px(float fraction) const;
    float py(float fraction) const;

    engine::Engine& eng_;
    engine::PointerRouter& router_;
    std::vector<Gesture> gestures_;
};

}  // namespace app
