// The team match's result panel as text, read off the panel the player sees: the outcome
// (VICTORY or DEFEAT) and each team's rows of name, kills, deaths and score.
#pragma once
#include <string>

#include "engine/objects/scene.h"

namespace app {

// Empty while no result panel is shown.
std::string resultTable(const engine::Scene& scene);

}  // namespace app
