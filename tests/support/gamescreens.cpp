#include "support/gamescreens.h"

#include <cctype>

#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/scenelist.h"
#include "scenes/buildlist.h"

namespace testing_support {

using engine::Value;

const std::vector<ScreenCase>& gameScreens() {
    static const std::vector<ScreenCase> all = {
        {"splash", SceneList::SplashIndex, 0.5, {}},
        {"main menu", SceneList::MainMenuIndex, 1.0, {{"DailyRewardPanel", "CloseDailyReward"}}},
        {"daily reward", SceneList::MainMenuIndex, 1.0, {{"MainMenuController", "DailyRewardBTn_click"}}},
        {"weapons page",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"}, {"MainMenuController", "MainMenuNext_BtnClick"}}},
        {"modes page",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"},
          {"MainMenuController", "MainMenuNext_BtnClick"},
          {"MainMenuController", "WeaponsNext_BtnClick"}},
         2.0},
        {"level list",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"},
          {"MainMenuController", "MainMenuNext_BtnClick"},
          {"MainMenuController", "WeaponsNext_BtnClick"},
          {"MainMenuController", "Mode_BtnClick", Value{0}}},
         2.0},
        {"team match panel",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"}, {"MainMenuController", "ShowTeamMatchPanel"}}},
        {"guns shop",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"}, {"MainMenuController", "Shop_btnClick"}}},
        {"coin shop",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"}, {"MenuManager", "GoldPanelShow"}}},
        {"gem shop",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"}, {"MenuManager", "GemsPanelShow"}}},
        {"profile",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"}, {"MainMenuController", "ShowArmoryPanel"}}},
        {"leaderboard",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"}, {"MainMenuController", "ShowLeaderBoard"}}},
        {"name pop-up",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"}, {"MainMenuController", "ShowPlayerNamePopUp"}}},
        {"language pop-up",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"}, {"MainMenuController", "ShowChangeLanguagePanel"}}},
        {"settings",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"}, {"MainMenuController", "Setting_BtnClick"}}},
        {"loading screen",
         SceneList::MainMenuIndex,
         1.0,
         {{"DailyRewardPanel", "CloseDailyReward"},
          {"MainMenuController", "MainMenuNext_BtnClick"},
          {"MainMenuController", "WeaponsNext_BtnClick"},
          {"MainMenuController", "Mode_BtnClick", Value{0}},
          {"MainMenuController", "LevelBtn_Click", Value{0}}},
         2.0},
        {"campaign fight", SceneList::CampaignIndex, 3.0, {}},
        {"campaign pause", SceneList::CampaignIndex, 3.0, {{"GameManager", "GamePause"}}},
        {"level failed", SceneList::CampaignIndex, 3.0, {{"playercontroller", "Damage", Value{100000.0f}}}, 8.0},
        {"level complete",
         SceneList::CampaignIndex,
         3.0,
         {{nullptr, "the boss goes", {}, [] { CampaignModeManager::checkCompletor = true; }}},
         4.0},
        {"team match", SceneList::TDMIndex, 30.0, {}},
        {"team match pause", SceneList::TDMIndex, 30.0, {{"SpawnManager", "OnPauseClick"}}},
        {"team match result", SceneList::TDMIndex, 30.0, {{"SpawnManager", "TimeOver"}}, 8.0},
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
            s.act();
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
