// The game's screens and panels as a player reaches them, each from a fresh game and store:
// the scene, how long it settles, and the widgets a finger presses (at their middle, on a
// 1280x720 screen) to open a page, an overlay or a result. Shared by the layout checks and the
// tap table.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/testgame.h"

namespace testing_support {

// How a player gets one step closer to the screen: a tap on the shown widget of that name, or
// (when `act` is set) what the game itself does meanwhile (the boss goes, a level is lost).
struct Step {
    const char* widget;
    std::function<void(TestGame&)> act{};
};

struct ScreenCase {
    const char* name;
    int scene;
    double settle;  // seconds played after the scene loads
    std::vector<Step> steps;
    double after = 0.5;  // seconds played after the steps
    // The screen is an overlay over a page (a pop-up, a panel, the loading screen, a pause or
    // result panel): a press inside it must not reach what it covers.
    bool overlay = false;
};

const std::vector<ScreenCase>& gameScreens();
// Those of them that are overlays.
std::vector<ScreenCase> overlayScreens();

// Plays the case in `g` (build list registered, scene loaded, steps taken). Empty, or why not.
std::string playScreen(TestGame& g, const ScreenCase& c);

inline void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
std::string testNameOf(const std::string& screenName);

}  // namespace testing_support
