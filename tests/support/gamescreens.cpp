#include "support/gamescreens.h"

#include <cctype>

#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/scenelist.h"
#include "scenes/buildlist.h"

namespace testing_support {

using engine::Value;

namespace {
const Step kCloseReward{"DailyRewardPanel", "CloseDailyReward"};
const Step kToWeapons{"MainMenuController", "MainMenuNext_BtnClick"};
const Step kToModes{"MainMenuController", "WeaponsNext_BtnClick"};
const Step kCampaignMode{"MainMenuController", "Mode_BtnClick", Value{0}};
}  // namespace

const std::vector<ScreenCase>& gameScreens() {
    const int menu = SceneList::MainMenuIndex, campaign = SceneList::CampaignIndex, match = SceneList::TDMIndex;
    static const std::vector<ScreenCase> all = {
        {"splash", SceneList::SplashIndex, 0.5, {}},
        {"main menu", menu, 1.0, {kCloseReward}},
        {"daily reward", menu, 1.0, {{"MainMenuController", "DailyRewardBTn_click"}}, 0.5, true},
        {"weapons page", menu, 1.0, {kCloseReward, kToWeapons}},
        {"modes page", menu, 1.0, {kCloseReward, kToWeapons, kToModes}, 2.0},
        {"level list", menu, 1.0, {kCloseReward, kToWeapons, kToModes, kCampaignMode}, 2.0},
        {"team match panel", menu, 1.0, {kCloseReward, {"MainMenuController", "ShowTeamMatchPanel"}}, 0.5, true},
        {"team presentation",
         menu,
         1.0,
         {kCloseReward, {"MainMenuController", "ShowTeamMatchPanel"}, {"TDMPlayersHandlerScript", "BtnStartOnClick"}},
         4.0,
         true},
        {"guns shop", menu, 1.0, {kCloseReward, {"MainMenuController", "Shop_btnClick"}}, 0.5, true},
        {"coin shop", menu, 1.0, {kCloseReward, {"MenuManager", "GoldPanelShow"}}, 0.5, true},
        {"gem shop", menu, 1.0, {kCloseReward, {"MenuManager", "GemsPanelShow"}}, 0.5, true},
        {"profile", menu, 1.0, {kCloseReward, {"MainMenuController", "ShowArmoryPanel"}}, 0.5, true},
        {"leaderboard", menu, 1.0, {kCloseReward, {"MainMenuController", "ShowLeaderBoard"}}, 0.5, true},
        {"name pop-up", menu, 1.0, {kCloseReward, {"MainMenuController", "ShowPlayerNamePopUp"}}, 0.5, true},
        {"language pop-up", menu, 1.0, {kCloseReward, {"MainMenuController", "ShowChangeLanguagePanel"}}, 0.5, true},
        {"settings", menu, 1.0, {kCloseReward, {"MainMenuController", "Setting_BtnClick"}}, 0.5, true},
        {"loading screen",
         menu,
         1.0,
         {kCloseReward, kToWeapons, kToModes, kCampaignMode, {"MainMenuController", "LevelNext_BtnClick"}},
         0.1,
         true},
        {"campaign fight", campaign, 3.0, {}},
        {"weapons panel",
         campaign,
         3.0,
         {{nullptr, "Inventory", {}, [](TestGame& g) { g.press("Inventory"); }}},
         0.5,
         true},
        {"campaign pause", campaign, 3.0, {{"GameManager", "GamePause"}}, 0.5, true},
        {"level failed", campaign, 3.0, {{"playercontroller", "Damage", Value{100000.0f}}}, 8.0, true},
        {"level complete",
         campaign,
         3.0,
         {{nullptr, "the boss goes", {}, [](TestGame&) { CampaignModeManager::checkCompletor = true; }}},
         4.0,
         true},
        {"team match", match, 30.0, {}},
        {"team match pause", match, 30.0, {{"SpawnManager", "OnPauseClick"}}, 0.5, true},
        {"team match result", match, 30.0, {{"SpawnManager", "TimeOver"}}, 8.0, true},
        {"grenade match", SceneList::GrenadeIndex, 30.0, {}},
        {"training ground", SceneList::CorridorsIndex, 1.0, {}},
    };
    return all;
}

std::string playScreen(TestGame& g, const ScreenCase& c) {
    registerScenes(g.engine().director());
    g.engine().loadSceneNow(c.scene);
    g.runFor(c.settle);
    for (const Step& s : c.steps) {
        if (s.act) {
            s.act(g);
            g.runFrames(2);
            continue;
        }
        engine::Component* target = g.scene().findComponentByType(s.type);
        if (!target) return std::string("no ") + s.type + " to call " + s.operation + " on";
        const engine::Operation* op = target->operations().find(s.operation);
        if (!op) return std::string(s.type) + " has no operation " + s.operation;
        (*op)(s.arg);
        g.runFrames(2);
    }
    g.runFor(c.after);
    return {};
}

std::string testNameOf(const std::string& screenName) {
    std::string n = screenName;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

}  // namespace testing_support
