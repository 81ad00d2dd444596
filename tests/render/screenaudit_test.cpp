// Every screen and panel of the game, drawn at four aspect ratios and read
// back: no two shown widgets that take presses overlap where a finger can
// reach them, no two texts overlap, every text fits its rectangle and every
// button's label stands out from what is drawn behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/reflection/value.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/scenelist.h"
#include "render/fontatlas.h"
#include "render/textlayout.h"
#include "render/uireader.h"
#include "rendersupport.h"
#include "scenes/buildlist.h"
#include "screenaudit.h"
#include "support/testgame.h"

using namespace engine;
using render_support::Offscreen;
using testing_support::TestGame;

namespace {

struct Size {
    int width;
    int height;
    const char* aspect;
};
constexpr Size kSizes[] = {{1280, 720, "16:9"}, {2340, 1080, "19.5:9"}, {1024, 768, "4:3"}, {2560, 1080, "21:9"}};

// One operation of a game component, as a scene's button would call it, or
// (with no type) what the game itself does to reach the screen.
struct Step {
    const char* type;
    const char* operation;
    Value arg{};
    std::function<void()> act{};
};

struct ScreenCase {
    const char* name;
    int scene;
    double settle;  // seconds played after the scene loads
    std::vector<Step> steps;
    double after = 0.5;  // seconds played after the steps
};

const std::vector<ScreenCase>& screens() {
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

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenAudit : public Offscreen, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Plays the screen's case from a fresh game and store; the problems found at every size.
    std::vector<std::string> audit(const ScreenCase& c) {
        TestGame g;
        registerScenes(g.engine().director());
        g.engine().loadSceneNow(c.scene);
        g.runFor(c.settle);
        for (const Step& s : c.steps) {
            if (s.act) {
                s.act();
                g.runFrames(2);
                continue;
            }
            Component* target = g.scene().findComponentByType(s.type);
            if (!target) return {std::string("no ") + s.type + " to call " + s.operation + " on"};
            const Operation* op = target->operations().find(s.operation);
            if (!op) return {std::string(s.type) + " has no operation " + s.operation};
            (*op)(s.arg);
            g.runFrames(2);
        }
        g.runFor(c.after);
        std::vector<std::string> problems;
        for (Size size : kSizes) {
            gl->resize(size.width, size.height);
            ScreenFrame frame = picture(g.scene(), g.engine().time().time);
            screenaudit::Findings f = screenaudit::inspect(g.scene(), *atlas, frame, gl->renderer().lastUi());
            for (const std::string& p : f.problems) problems.push_back(std::string(size.aspect) + ": " + p);
        }
        return problems;
    }
    std::unique_ptr<render::FontAtlas> atlas;
};

TEST_P(ScreenAudit, WidgetsAndTextsKeepApartFitAndStandOut) {
    OPEN_OFFSCREEN_OR_SKIP(1280, 720);
    std::string why;
    atlas = render::FontAtlas::create(why);
    ASSERT_TRUE(atlas) << why;
    std::vector<std::string> problems = audit(GetParam());
    std::ostringstream all;
    for (const std::string& p : problems) all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << GetParam().name << ":" << all.str();
}

std::string caseName(const ::testing::TestParamInfo<ScreenCase>& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenAudit, ::testing::ValuesIn(screens()), caseName);

}  // namespace
