// The `fps` binary played by its autopilot: a campaign level won, team matches run to their
// result panel with a kill by the player, and a recorded session replayed exactly.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/sqlitestore.h"
#include "support/fpsrun.h"
#include "support/scratchfolder.h"

namespace {

using testing_support::FpsRun;
using testing_support::runFps;
using testing_support::ScratchFolder;

std::string fps() { return std::string(FPS_BINARY) + " "; }

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int exitCode(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Autoplay, WinsCampaignLevelOneWithinTenMinutesOnTwoSeeds) {
    for (const char* seed : {"0", "1"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const ScratchFolder dir{"fps-autoplay"};
        const FpsRun r = runFps(fps() + "--scene FpsGamePlay --autoplay --seconds 600 --seed " + seed + " --store " +
                                dir.file("p.db") + " --dump-store 2>" + dir.file("err.txt"));
        ASSERT_TRUE(r.store.is_object()) << r.out;
        // The boss is gone and the level paid: (kills + head-shots) x 10 + 500 coins.
        EXPECT_EQ(r.store.value("LevelUnlock", 0), 1);
        EXPECT_GE(r.store.value("NumberOfCoins", 0), 500 + 4 * 10);
    }
}

// About 36 s of wall time in the dev build: half an hour of play, every level from the menu.
// Half an hour of play: the suite gives the long runs more time (tests/CMakeLists.txt).
TEST(AutoplayLong, WinsTenCampaignLevelsInARowFromTheLevelMap) {
    const ScratchFolder dir{"fps-autoplay"};
    const FpsRun r = runFps(fps() + "--scene MainMenu --autoplay campaign --seconds 1800 --seed 1 --store " +
                            dir.file("p.db") + " --dump-store 2>" + dir.file("err.txt"));
    ASSERT_TRUE(r.store.is_object()) << r.out;
    EXPECT_GE(r.store.value("LevelUnlock", 0), 10);
    // Each won level paid (kills + head-shots) x 10 + 500 coins, the kills at least its
    // quota: 4, 8, 12 and 16, then 13 a level.
    const int quotaKills = 4 + 8 + 12 + 16 + 6 * 13;
    EXPECT_GE(r.store.value("NumberOfCoins", 0), 10 * 500 + quotaKills * 10);
}

// Past level 9 the map's strip scrolls on by ten, so the marked level lies out of view.
TEST(Autoplay, SwipesTheLevelMapBackToTheMarkedLevel) {
    const ScratchFolder dir{"fps-autoplay"};
    engine::SqliteStore::open(dir.file("p.db"), nullptr)->setInt("LevelUnlock", 9);
    const FpsRun r = runFps(fps() + "--scene MainMenu --autoplay campaign --seconds 20 --store " + dir.file("p.db") +
                            " --dump-store 2>" + dir.file("err.txt"));
    ASSERT_TRUE(r.store.is_object()) << r.out;
    EXPECT_EQ(r.store.value("CurrentLevel", -1), 9);
}

TEST(Autoplay, PressesFromTheMenuToTheResultPanelOfAMatchWithAKill) {
    struct Case {
        const char* mode;
        const char* unlockedKey;  // the grenade match is unlocked on the way
    };
    for (const Case& c : {Case{"match", nullptr}, Case{"grenade", "ModeUnlocked3"}}) {
        SCOPED_TRACE(c.mode);
        const ScratchFolder dir{"fps-autoplay"};
        const FpsRun r = runFps(fps() + "--scene MainMenu --autoplay " + c.mode +
                                " --set Timer.durationInMinutes=1 --set RewardedVideoScreen.seconds=1 --seconds 100 " +
                                "--store " + dir.file("p.db") + " --dump-store 2>" + dir.file("err.txt"));
        ASSERT_TRUE(r.store.is_object()) << r.out;
        EXPECT_EQ(r.store.value("TotalMatch", 0), 1);
        EXPECT_GE(r.store.value("TotalKills", 0), 1);
        // The daily reward was claimed on the way.
        EXPECT_EQ(r.store.value("LastReward", 0), 1);
        if (c.unlockedKey) {
            EXPECT_EQ(r.store.value(c.unlockedKey, 0), 1);
        }
        const bool outcome = r.out.find("VICTORY") != std::string::npos || r.out.find("DEFEAT") != std::string::npos;
        EXPECT_TRUE(outcome) << r.out;
        EXPECT_NE(r.out.find("Progress saved in " + dir.file("p.db")), std::string::npos) << r.out;
    }
}

TEST(Autoplay, ARecordedSessionReplaysToTheSameStoreAndLog) {
    const ScratchFolder dir{"fps-replay"};
    const std::string played = runFps(fps() + "--scene MainMenu --autoplay match --seconds 60 --seed 3 --store " +
                                      dir.file("p.db") + " --record " + dir.file("s.script") + " --log " +
                                      dir.file("played.log") + " --dump-store 2>" + dir.file("err1.txt"))
                                   .store.dump();
    const std::string stored = runFps(fps() + "--seconds 0 --store " + dir.file("p.db") + " --dump-store").store.dump();
    const FpsRun replay = runFps(fps() + "--script " + dir.file("s.script") + " --log " + dir.file("replay.log") +
                                 " --dump-store 2>" + dir.file("err2.txt"));
    EXPECT_EQ(replay.store.dump(), played);
    const std::string log = fileText(dir.file("played.log"));
    EXPECT_GT(log.size(), 0u);
    EXPECT_EQ(fileText(dir.file("replay.log")), log);
    // The replay played into a store of its own.
    EXPECT_EQ(runFps(fps() + "--seconds 0 --store " + dir.file("p.db") + " --dump-store").store.dump(), stored);
}

TEST(Autoplay, AReplayRecordedByAnotherBuildOrOnOtherContentIsRefused) {
    const ScratchFolder dir{"fps-replay"};
    runFps(fps() + "--scene 1 --seconds 2 --store " + dir.file("p.db") + " --record " + dir.file("s.script") + " 2>" +
           dir.file("err.txt"));
    const std::string good = fileText(dir.file("s.script"));
    for (const char* line : {"#! build ", "#! content "}) {
        SCOPED_TRACE(line);
        std::string bad = good;
        const size_t at = bad.find(line) + std::string(line).size();
        bad.replace(at, 16, "0123456789abcdef");
        std::ofstream(dir.file("bad.script")) << bad;
        EXPECT_EQ(exitCode(fps() + "--script " + dir.file("bad.script") + " 2>" + dir.file("err.txt")), 2);
        EXPECT_NE(fileText(dir.file("err.txt")).find("cannot be replayed exactly"), std::string::npos);
    }
}

TEST(Autoplay, AWindowSessionReplaysOnTheFramesItWasPlayedOn) {
    const ScratchFolder dir{"fps-replay"};
    runFps(fps() + "--scene 1 --seconds 1 --store " + dir.file("p.db") + " --record " + dir.file("s.script") + " 2>" +
           dir.file("err.txt"));
    // A window's frames: ten of 0.05 s, however long the header says the run was.
    std::string script = fileText(dir.file("s.script"));
    const size_t store = script.find("#! store ");
    ASSERT_NE(store, std::string::npos);
    script.insert(store, "#! frames vary\n");
    for (int f = 0; f < 10; ++f) script += std::to_string(f * 0.05) + " frame 0.05\n";
    std::ofstream(dir.file("w.script")) << script;
    runFps(fps() + "--script " + dir.file("w.script") + " 2>" + dir.file("err.txt"));
    EXPECT_NE(fileText(dir.file("err.txt")).find("[0.50 / "), std::string::npos) << fileText(dir.file("err.txt"));
}
