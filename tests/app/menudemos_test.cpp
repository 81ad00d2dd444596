// The menu's demo scripts (scripts/demo/) played by the `fps` binary from a
// fresh store reach the states the menu promises.
#include <gtest/gtest.h>

#include <string>

#include "support/fpsrun.h"
#include "support/scratchfolder.h"

namespace {

using DemoRun = testing_support::FpsRun;

// Each call makes its own scratch folder and store, so two plays in one test do not continue each
// other: the second starts the script over and runs it longer.
DemoRun play(const std::string& script, double seconds, const std::string& prints) {
    const testing_support::ScratchFolder dir{"fps-menudemo"};
    // The reward clock is set to a fixed moment, so the result does not hang on the day the test
    // runs.
    const std::string cmd = std::string(FPS_BINARY) + " --scene 1 --seconds " + std::to_string(seconds) + " --store " +
                            dir.file("p.db") + " --set DailyRewards.clock=2026-12-24T12:00:00 --script " +
                            FPS_SOURCE_DIR + "/scripts/demo/" + script + " " + prints + " --dump-store 2>" +
                            dir.file("err.txt");
    return testing_support::runFps(cmd);
}

}  // namespace

TEST(MenuDemos, TheDailyRewardPaysTheGunThatTheNextLevelCarries) {
    // Stops at 2.8 s, after the claim but before the purchase, to catch the 1000 coins that are
    // down to 0 in the longer play.
    DemoRun claimed = play("daily-reward-and-shop.script", 2.8, "");
    EXPECT_EQ(claimed.store["NumberOfCoins"], 1000);
    EXPECT_EQ(claimed.store["LastReward"], 1);
    DemoRun played = play("daily-reward-and-shop.script", 13, "--print weaponselector.currentweapon");
    EXPECT_EQ(played.store["Dual Pistols"], 1);
    EXPECT_EQ(played.store["SelectedCar"], 1);
    EXPECT_EQ(played.store["NumberOfCoins"], 0);
    EXPECT_EQ(played.store["TOTAL_COINS"], 5000);
    EXPECT_EQ(played.printed("weaponselector.currentweapon"), "2");
}

TEST(MenuDemos, ThePagesLeadToACampaignLevel) {
    DemoRun open = play("menu-pages.script", 5.2, "--print MainMenuController.backBtnCounter");
    EXPECT_EQ(open.printed("MainMenuController.backBtnCounter"), "3");
    DemoRun started = play("menu-pages.script", 9, "--print CampaignModeManager.enemyCounter");
    EXPECT_EQ(started.store["CurrentLevel"], 0);
    // "(not printed)" stands for a value that never appeared, so any other text shows that the
    // level's manager was there to be read.
    EXPECT_NE(started.printed("CampaignModeManager.enemyCounter"), "(not printed)") << started.out;
}

TEST(MenuDemos, ALevelFromTheMapEndsBackHomeWithItsCoins) {
    DemoRun r = play("levelmap-campaign.script", 12,
                     "--print MenuManager.numberOfCoins --print MainMenuController.backBtnCounter");
    // Without this check, the comparison below would also pass if both the menu and the store held
    // 0.
    EXPECT_GT(r.store["NumberOfCoins"].get<int>(), 0);
    EXPECT_EQ(r.printed("MenuManager.numberOfCoins"), std::to_string(r.store["NumberOfCoins"].get<int>()));
    EXPECT_EQ(r.printed("MainMenuController.backBtnCounter"), "1");
}
