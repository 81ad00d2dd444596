// The autopilot's way through the menus to the mode it was asked to play,
// pressing the buttons it sees where they are on the screen, one press at a
// player's pace: a question in the way declined, the daily reward claimed
// when it is offered, the grenade match unlocked when the wallet allows (or
// with the free videos), the level map's next level (the strip swiped to it
// when it lies out of view), the result panel's way
// home once the rewards are paid.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/loop/engine.h"
#include "engine/ui/uilayout.h"

namespace app {

enum class AutoplayMode { Scenes, Campaign, Match, Grenade };

class AutopilotMenus {
public:
    // The autopilot's own finger, apart from the script's and the window's.
    static constexpr int kFinger = 30;

    // `yard` (1 to 3): the team panel's yard it picks before a match starts; 0 picks none.
    AutopilotMenus(engine::Engine& eng, AutoplayMode mode, int yard, std::function<void(const std::string&)> say)
        : eng_(eng), mode_(mode), yard_(yard), say_(std::move(say)) {}

    // Before a frame at game time `now`: lifts the last press and makes the next one when one
    // is due. `inPlay` is true while the player is in a match or a level.
    // `wantsShopGun` asks for the shop gun through the weapons panel; `shopGunAsked` is
    // called once it has been picked there.
    void step(double now, bool inPlay, bool wantsShopGun = false, const std::function<void()>& shopGunAsked = {});
    // A new scene: the first press waits for it to settle.
    void sceneChanged(double now);

private:
    std::optional<std::string> nextPress(const engine::UiLayout& layout, bool inPlay, double now);
    std::optional<std::string> mainMenuPress(const engine::UiLayout& layout);
    std::optional<std::string> shopGunPress(const engine::UiLayout& layout, const std::function<void()>& asked);
    std::optional<std::string> grenadeLockPress(const engine::UiLayout& layout);
    bool tapNamed(const engine::UiLayout& layout, const std::string& name);
    bool pickYard(const engine::UiLayout& layout);
    bool tapCurrentLevel(const engine::UiLayout& layout);
    bool swipeToCurrentLevel(const engine::UiLayout& layout);
    void tapAt(float x, float y);

    engine::Engine& eng_;
    AutoplayMode mode_;
    int yard_ = 0;
    bool yardPicked_ = false;
    std::function<void(const std::string&)> say_;
    double nextPressAt_ = 0;
    double resultSince_ = -1;
    bool fingerDown_ = false;
    float fingerX_ = 0, fingerY_ = 0;
    // A swipe: the finger moves here before it lifts.
    std::optional<float> dragToX_;
    bool rewardLooked_ = false;
    int videos_ = 0;
    bool saidLocked_ = false;
};

}  // namespace app
