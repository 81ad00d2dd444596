#include "app/autopilot.h"

namespace app {

namespace {
// Its draws must not follow the game's: the run's seed, turned.
constexpr unsigned long long kOwnStream = 0x9E3779B97F4A7C15ull;
constexpr double kFirstFrame = 1.0 / 60;
}  // namespace

std::optional<AutoplayMode> autoplayModeNamed(const std::string& word) {
    if (word.empty()) return AutoplayMode::Scenes;
    if (word == "campaign") return AutoplayMode::Campaign;
    if (word == "match") return AutoplayMode::Match;
    if (word == "grenade") return AutoplayMode::Grenade;
    return std::nullopt;
}

Autopilot::Autopilot(engine::Engine& eng, AutoplayMode mode, unsigned long long seed, int yard,
                     std::function<void(const std::string&)> say)
    : eng_(eng),
      skill_(AutopilotSkill::fromContent()),
      random_(seed ^ kOwnStream),
      hands_(eng.controls()),
      fighter_(eng, hands_, skill_, random_),
      menus_(eng, mode, yard, std::move(say)) {}

void Autopilot::step(double t) {
    // The frame before lasted this long (a window's frames vary).
    const double dt = lastStep_ && t > *lastStep_ ? t - *lastStep_ : kFirstFrame;
    lastStep_ = t;
    // Simulated time runs on while a result panel freezes the game's clock.
    const double now = t;
    if (eng_.scene().name() != scene_) {
        scene_ = eng_.scene().name();
        hands_.letGo();
        fighter_.reset();
        menus_.sceneChanged(now);
        playing_ = false;
    }
    // A frozen game (a result panel, the pause panel) is no time to fight.
    const bool frozen = eng_.time().timeScale == 0;
    const bool inPlay = !frozen && fighter_.step(now, dt);
    if (playing_ && !inPlay) hands_.letGo();
    playing_ = inPlay;
    menus_.step(now, inPlay, inPlay && fighter_.wantsShopGun(), [this] { fighter_.shopGunAsked(); });
}

}  // namespace app
