// Facade to the running engine's clocks. Inside fixedUpdate, deltaTime is the fixed step.
#pragma once

namespace engine {

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double timeSinceLevelLoad();
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float s);
    static unsigned long long frameCount();
};

}  // namespace engine
