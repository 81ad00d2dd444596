// One frame as every front-end plays it (the headless runner, the window loop
// and the browser's page loop): the input script up to the frame's start, the
// hooks before it, the view rays shaped to the picture, the frame itself (timed
// when asked), and the hooks after it. What differs between them (where dt
// comes from, the drawing, the pauses) stays in each front-end.
#pragma once
#include <functional>
#include <string>

#include "app/frametimes.h"
#include "engine/loop/engine.h"

namespace app {

struct LoopBody {
    explicit LoopBody(engine::Engine& e) : eng(e) {}

    engine::Engine& eng;
    // Plays the input script up to a simulated time.
    std::function<void(double)> playScript;
    // Right before the frame, with its length (a recording closes the gap between frames).
    std::function<void(double dt)> beforeFrame;
    // Right after it, once `simulatedSeconds` is the time it ended at.
    std::function<void()> afterFrame;
    // When set, every frame's length goes here, under the scene it began in.
    FrameTimes* times = nullptr;
    double simulatedSeconds = 0;

    // One frame of `dt` seconds that ends at `endsAt` simulated seconds, its
    // cameras shaped to width x height (none when a side is 0). False, and no
    // frame, when the script or the game asked to quit before it.
    bool step(double dt, double endsAt, int width, int height);
};

}  // namespace app
