// The team match's result panel as text, read off the panel the player sees: the outcome
// (VICTORY or DEFEAT) and each team's rows of name, kills, deaths and score.
#pragma once
#include <optional>
#include <string>

#include "engine/objects/scene.h"

namespace app {

// Empty while no result panel is shown.
std::string resultTable(const engine::Scene& scene);

// Watches for result panels: each one's table is due once, when it has been shown long
// enough to count its numbers up (the autopilot goes home a little later).
class ResultWatch {
public:
    static constexpr double kCountedUp = 3.0;
    // The table of the panel shown at simulated time `t` when it is due, else empty.
    std::string step(const engine::Scene& scene, double t);

private:
    std::optional<double> since_;
    bool given_ = false;
};

}  // namespace app
