// The clocks of one running game. Game time is scaled by the time scale (0
// freezes everything that waits in game time); real time is not.
#pragma once

namespace engine {

struct GameTime {
    double time = 0;            // scaled, since start
    double sceneStartTime = 0;  // value of `time` when the active scene loaded
    double unscaledTime = 0;    // unscaled, since start
    double realtimeSinceStartup = 0;
    float deltaTime = 0;  // scaled frame time
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch is simulated as this much
    double fixedTime = 0;
    unsigned long long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
