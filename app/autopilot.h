// A player of our own (`fps --autoplay [campaign|match|grenade]`): it plays
// every match and level the run reaches through the virtual controls, using
// only what a player has (the picture, the HUD, the map), and with a mode it
// also presses through the menus to that mode. It keeps a random source of its
// own, so the game's draws are the same whether it plays or a replay does.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/autopilotcontrols.h"
#include "app/autopilotfighter.h"
#include "app/autopilotmenus.h"
#include "app/autopilotskill.h"
#include "engine/loop/engine.h"
#include "engine/rand/rand.h"

namespace app {

// "campaign" -> Campaign and so on; "" -> Scenes; none for an unknown word.
std::optional<AutoplayMode> autoplayModeNamed(const std::string& word);

class Autopilot {
public:
    // `yard` (1 to 3) is the yard it picks for a match; 0 leaves the menu's choice.
    Autopilot(engine::Engine& eng, AutoplayMode mode, unsigned long long seed, int yard,
              std::function<void(const std::string&)> say);

    // Before every frame, at simulated time `t`.
    void step(double t);

private:
    engine::Engine& eng_;
    AutopilotSkill skill_;
    engine::RandomSource random_;
    AutopilotControls hands_;
    AutopilotFighter fighter_;
    AutopilotMenus menus_;
    std::string scene_;
    bool playing_ = false;
    std::optional<double> lastStep_;
};

}  // namespace app
