/*
 * Reads the running engine's clocks through one helper that falls back to constant defaults, so
 * the getters need no null check.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/loop/engine.h"

namespace engine {

namespace {
const GameTime& clocks() {
    // With no engine the getters see the initial values: times of 0, a time scale of 1, a fixed
    // step of 0.02.
    static const GameTime none{};
    Engine* e = Engine::running();
    return e ? e->time() : none;
}
}  // namespace

float Time::deltaTime() {
    const auto& t = clocks();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return clocks().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return clocks().fixedDeltaTime; }
double Time::time() {
    const auto& t = clocks();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return clocks().unscaledTime; }
double Time::timeSinceLevelLoad() {
    const auto& t = clocks();
    // Stays on the scaled frame clock even inside a fixed step, unlike time().
    return t.time - t.sceneStartTime;
}
double Time::realtimeSinceStartup() { return clocks().realtimeSinceStartup; }
float Time::timeScale() { return clocks().timeScale; }
void Time::setTimeScale(float s) {
    // A negative scale is stored as 0.
    if (Engine* e = Engine::running()) e->time().timeScale = std::max(0.0f, s);
}
unsigned long long Time::frameCount() { return clocks().frameCount; }

}  // namespace engine
