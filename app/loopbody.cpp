/*
 * Plays one frame in a fixed order, with the script ahead of the quit check so that a quit it
 * requests stops this very frame.
 */
#include "app/loopbody.h"

#include "app/camerashape.h"
#include "engine/objects/scene.h"

namespace app {

bool LoopBody::step(double dt, double endsAt, int width, int height) {
    if (playScript) playScript(simulatedSeconds);
    if (eng.quitRequested()) return false;
    if (beforeFrame) beforeFrame(dt);
    shapeCameras(eng.scene(), width, height);
    if (times) {
        // Copied before the frame runs, so a scene change during it cannot alter the name.
        const std::string scene = eng.scene().name();
        const double cpu = threadCpuUs();
        const auto start = FrameTimes::Clock::now();
        eng.frame(dt);
        times->add(scene, std::chrono::duration<double, std::micro>(FrameTimes::Clock::now() - start).count(),
                   threadCpuUs() - cpu);
    } else {
        eng.frame(dt);
    }
    simulatedSeconds = endsAt;
    if (afterFrame) afterFrame();
    return true;
}

}  // namespace app
