// The loop a player makes over several starts of the game, played by the `fps`
// binary on one store: the splash, a daily reward and a lost level from the
// map; a won level; a gun bought and carried into a team match; then, from the
// splash again, the grenade match unlocked with videos and played. Each start
// finds what the last one saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/fpsrun.h"
#include "support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

using Start = testing_support::FpsRun;

class PlayerLoop : public ::testing::Test {
protected:
    // One start of the game on the shared store, playing `script`.
    Start play(const std::string& args, const std::string& script, double seconds) {
        const fs::path scriptPath = dir_.path() / ("run" + std::to_string(++runs_) + ".script");
        std::ofstream(scriptPath) << script;
        const std::string cmd = std::string(FPS_BINARY) + " " + args + " --seconds " + std::to_string(seconds) +
                                " --store " + dir_.file("p.db") + " --script " + scriptPath.string() +
                                " --set Timer.durationInMinutes=1 --dump-store 2>>" + dir_.file("err.txt");
        return testing_support::runFps(cmd);
    }

    testing_support::ScratchFolder dir_{"fps-playerloop"};
    int runs_ = 0;
};

}  // namespace

TEST_F(PlayerLoop, ProgressWalletsAndTheEquippedGunCarryOverBetweenStarts) {
    // 1. From the splash: a name typed, day 1 claimed (1,000 coins), level 1 from the map
    //    lost with no kill (the 500 base reward), home.
    Start first = play("--scene 0 --set \"InputField.text=Ада 😀\"",
                       "3.5 call MainMenuController ShowPlayerNamePopUp\n"
                       "3.7 call MainMenuController ChangePlayerName\n"
                       "3.9 call MainMenuController Back_BtnClick\n"
                       "4.0 click DailyRewardButton\n"
                       "4.5 click ClaimButton\n"
                       "5.0 click CloseReward\n"
                       "5.5 click CloseButton\n"
                       "6.0 click CampaignButton\n"
                       "6.5 tap 0.073 0.5\n"  // the map's first level button
                       "13.0 call playercontroller Damage 1000\n"
                       "15.0 click HomeButton\n",
                       18);
    ASSERT_TRUE(first.store.is_object()) << first.out;
    EXPECT_EQ(first.store["PLAYER_NAME"], "Ада 😀");
    EXPECT_EQ(first.store["NumberOfCoins"], 1500);
    EXPECT_EQ(first.store["LastReward"], 1);
    const int menuCoins = first.store["TOTAL_COINS"];
    EXPECT_EQ(first.store.value("LevelUnlock", 0), 0);

    // 2. Level 1 won by the autopilot, home once the panel's reward has counted up.
    Start second = play("--scene FpsGamePlay --seed 0 --autoplay",
                        "200.0 print CampaignModeManager.totalRewardOnCompletion\n201.0 click HomeButton\n", 203);
    const int levelReward = second.printedInt("200.00 s: CampaignModeManager.totalRewardOnCompletion");
    ASSERT_GE(levelReward, 500) << second.out;
    EXPECT_EQ(second.store["LevelUnlock"], 1);
    EXPECT_EQ(second.store["NumberOfCoins"], 1500 + levelReward);
    EXPECT_EQ(second.store["TOTAL_COINS"], menuCoins);

    // 3. The Dual Pistols (1,000 coins) bought and carried into a team match, home.
    Start third = play("--scene 1",
                       "0.5 click GunsShopButton\n"
                       "1.0 click \"Gun Dual Pistols\"\n"
                       "1.5 click BuyButton\n"
                       "4.0 click BackButton\n"
                       "5.0 click PlayButton\n"
                       "6.0 click NextButton\n"
                       "7.0 click TeamDeathmatchEntry\n"
                       "7.5 click BtnStart\n"
                       "30.0 print weaponselector.currentweapon\n"
                       "92.0 print SpawnManager.PlayerScore\n"
                       "92.0 print SpawnManager.EnemiesScore\n"
                       "95.0 click HomeButton\n",
                       98);
    EXPECT_EQ(third.store["Dual Pistols"], 1);
    EXPECT_EQ(third.store["SelectedCar"], 1);
    EXPECT_EQ(third.printed("30.00 s: weaponselector.currentweapon"), "2");
    const int ours = third.printedInt("92.00 s: SpawnManager.PlayerScore");
    const int theirs = third.printedInt("92.00 s: SpawnManager.EnemiesScore");
    ASSERT_GE(ours, 0) << third.out;
    ASSERT_GE(theirs, 0) << third.out;
    const bool won3 = ours > theirs;
    EXPECT_EQ(third.store["TotalMatch"], 1);
    EXPECT_EQ(third.store["NumberOfCoins"], 1500 + levelReward - 1000 + 3 * ours);
    EXPECT_EQ(third.store["TOTAL_COINS"], menuCoins + (won3 ? 100 * ours : 0));
    EXPECT_EQ(third.store.value("TDMWinCound", 0), won3 ? 1 : 0);
    EXPECT_EQ(third.store["WiningPercentage"], won3 ? 100 : 0);
    const int diamonds = third.store["NumberOfDaimonds"];
    EXPECT_GE(diamonds, 5);
    EXPECT_LE(diamonds, 9);
    EXPECT_EQ(third.store["PLAYER_NAME"], "Ада 😀");

    // 4. From the splash again: the strip shows the saved coins, ten videos unlock the
    //    grenade match (its locked entry opens the unlock pop-up), which is played
    //    to its end, home.
    std::string videos = "6.5 click GrenadeMatchEntry\n";
    for (int i = 0; i < 10; ++i) videos += std::to_string(7 + i) + ".0 click UnlockWithVideo\n";
    // A short video, so the ten fit the script's one press a second.
    Start fourth = play("--scene 0 --set RewardedVideoScreen.seconds=0.5",
                        "4.0 print MenuManager.numberOfCoins\n"
                        "4.5 click PlayButton\n"
                        "5.5 click NextButton\n" +
                            videos +
                            "17.5 click GrenadeMatchEntry\n"
                            "18.0 click BtnStart_GrenadeMode\n"
                            "105.0 click HomeButton\n",
                        108);
    EXPECT_EQ(fourth.printedInt("4.00 s: MenuManager.numberOfCoins"), third.store["NumberOfCoins"].get<int>());
    EXPECT_EQ(fourth.store["ModeUnlocked3"], 1);
    EXPECT_EQ(fourth.store["watchedads"], 10);
    EXPECT_EQ(fourth.store["TotalMatch"], 2);
    // Only a team deathmatch counts toward "TDMWinCound".
    EXPECT_EQ(fourth.store.value("TDMWinCound", 0), won3 ? 1 : 0);
    EXPECT_EQ(fourth.store["SelectedCar"], 1);
    EXPECT_EQ(fourth.store["LevelUnlock"], 1);
    EXPECT_EQ(fourth.store["LastReward"], 1);
    EXPECT_EQ(fourth.store["PLAYER_NAME"], "Ада 😀");
    EXPECT_GT(fourth.store["NumberOfCoins"].get<int>(), third.store["NumberOfCoins"].get<int>());
}
