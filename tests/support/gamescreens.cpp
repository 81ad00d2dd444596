/*
 * Holds a table of the game's screens and plays a chosen one in a test game. playScreen()
 * registers and loads the scene, lets it settle, then goes through the steps: a tap found by
 * laying out the UI afresh, or a direct change to the game. Taps go through the shared pointer
 * router, at pixel positions from a layout of the same size. The first widget that is not shown
 * ends the play with a message.
 */
#include "support/gamescreens.h"

#include <cctype>

#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/hittest.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/uilayout.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/crossscenestate.h"
#include "game/core/scenelist.h"
#include "game/player/playercontroller.h"
#include "game/teammatch/spawnmanager.h"
#include "scenes/buildlist.h"

namespace testing_support {

namespace {

constexpr int kTapWidth = 1280, kTapHeight = 720;

const Step kPlay{"PlayButton"}, kNext{"NextButton"};

// Does nothing in a scene without a PlayerController; the case then plays on with no error.
void lose(TestGame& g) {
    auto* player = g.scene().findObjectOfType<PlayerController>();
    if (player) player->Damage(100000);
}

}  // namespace

// Built on the first call and kept, so the reference stays good for later calls. A row that leaves
// out its last two values gets 0.5 seconds after the steps and counts as no overlay.
const std::vector<ScreenCase>& gameScreens() {
    const int menu = SceneList::MainMenuIndex, campaign = SceneList::CampaignIndex, match = SceneList::TDMIndex;
    static const std::vector<ScreenCase> all = {
        {"splash", SceneList::SplashIndex, 0.5, {}},
        {"main menu", menu, 1.0, {}},
        {"daily reward", menu, 1.0, {{"DailyRewardButton"}}, 0.5, true},
        {"weapons page", menu, 1.0, {kPlay}},
        {"modes page", menu, 1.0, {kPlay, kNext}, 2.0},
        {"level list", menu, 1.0, {kPlay, kNext, {"ModeButton0"}}, 2.0},
        {"grenade match locked", menu, 1.0, {kPlay, kNext, {"GrenadeMatchEntry"}}, 0.5, true},
        {"team match panel", menu, 1.0, {kPlay, kNext, {"TeamDeathmatchEntry"}}, 0.5},
        {"team presentation", menu, 1.0, {kPlay, kNext, {"TeamDeathmatchEntry"}, {"BtnStart"}}, 4.0},
        {"guns shop", menu, 1.0, {{"GunsShopButton"}}},
        {"offers shop", menu, 1.0, {{"ShopButton"}}, 0.5, true},
        {"coin shop", menu, 1.0, {{"ShopButton"}, {"GoldTab"}}, 0.5, true},
        {"gem shop", menu, 1.0, {{"ShopButton"}, {"GemsTab"}}, 0.5, true},
        {"profile", menu, 1.0, {{"ArmoryButton"}}, 0.5, true},
        {"leaderboard", menu, 1.0, {{"LeaderboardButton"}}, 0.5, true},
        {"name pop-up", menu, 1.0, {{"ChangeNameButton"}}, 0.5, true},
        {"flag list", menu, 1.0, {{"ChangeNameButton"}, {"FlagButton"}}, 0.5, true},
        {"settings", menu, 1.0, {{"SettingsButton"}}, 0.5, true},
        {"language pop-up", menu, 1.0, {{"SettingsButton"}, {"LanguageButton"}}, 0.5, true},
        {"exit question", menu, 1.0, {{"ExitBtn"}}, 0.5, true},
        {"loading screen", menu, 1.0, {kPlay, kNext, {"ModeButton0"}, {"Level0"}, {"LevelNextBTn"}}, 0.1, true},
        {"campaign fight", campaign, 3.0, {}},
        {"weapons panel", campaign, 3.0, {{"WeaponsButton"}}, 0.5, true},
        {"campaign pause", campaign, 3.0, {{"PauseButton"}}, 0.5, true},
        {"level failed", campaign, 3.0, {{nullptr, lose}}, 8.0, true},
        {"level complete",
         campaign,
         3.0,
         {{nullptr, [](TestGame&) { CrossSceneState::current().levelComplete = true; }}},
         4.0,
         true},
        {"team match", match, 30.0, {}},
        {"team match pause", match, 30.0, {{"PauseButton"}}, 0.5, true},
        {"team match result",
         match,
         30.0,
         {{nullptr,
           [](TestGame& g) {
               if (auto* m = g.scene().findObjectOfType<SpawnManager>()) m->TimeOver();
           }}},
         8.0,
         true},
        {"grenade match", SceneList::GrenadeIndex, 30.0, {}},
        {"training ground", SceneList::CorridorsIndex, 1.0, {}},
    };
    return all;
}

std::vector<ScreenCase> overlayScreens() {
    std::vector<ScreenCase> out;
    for (const ScreenCase& c : gameScreens())
        if (c.overlay) out.push_back(c);
    return out;
}

// For "team presentation" the scene settles for 1 second, four taps follow with half a second
// after each of the first three, and 4 seconds run at the end.
std::string playScreen(TestGame& g, const ScreenCase& c) {
    registerScenes(g.engine().director());
    g.engine().loadSceneNow(c.scene);
    g.runFor(c.settle);
    engine::PointerRouter& router = engine::PointerRouter::current();
    router.setScreen(kTapWidth, kTapHeight);
    for (const Step& s : c.steps) {
        // Steps with an act have a null widget in the table, so act must be tested before the name
        // is used.
        if (s.act) {
            s.act(g);
        } else {
            // Laid out anew for each tap, since the step before may have opened another page.
            const engine::UiLayout layout = engine::layoutUi(g.scene(), kTapWidth, kTapHeight);
            const auto shown = engine::shownWidgetsNamed(layout, s.widget);
            if (shown.empty()) return std::string("no shown widget named ") + s.widget;
            const engine::PixelRect r = shown.back()->visible();
            // A frame runs between down and up, so the game sees the finger held before it lifts.
            router.fingerDown(0, r.centreX(), r.centreY());
            g.frame();
            router.fingerUp(0, r.centreX(), r.centreY());
        }
        // A moment to look, as a player would, before the next press.
        if (&s != &c.steps.back()) g.runFor(0.5);
    }
    g.runFor(c.after);
    return {};
}

// "name pop-up" becomes "name_pop_up". Names that differ only in such characters would come out
// the same. The cast is there because isalnum is undefined for a negative char.
std::string testNameOf(const std::string& screenName) {
    std::string n = screenName;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

}  // namespace testing_support
