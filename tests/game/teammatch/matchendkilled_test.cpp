// A match's end under SIGKILL: a child game on a store file ends match after
// match (wins and losses by turns) and is killed at a seeded random moment;
// the reopened file holds every match acknowledged and statistics that agree.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/store/sqlitestore.h"
#include "game/core/crossscenestate.h"
#include "matchfixture.h"
#include "support/killedchild.h"
#include "support/scratchfolder.h"
#include "support/testgame.h"

using namespace std::chrono_literals;
using engine::SqliteStore;
using testing_support::AckPipe;

TEST(MatchEndKilled, EveryAcknowledgedMatchIsSavedWholeAndTheStatisticsAgree) {
    testing_support::ScratchFolder dir{"matchkill"};
    const std::string path = dir.file("progress.db");
    testing_support::KillClock clock(5, 120ms);
    std::map<std::string, int> before;
    int killed = 0;
    const int rounds = testing_support::killRounds(15);
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const auto run = testing_support::runAndKill(clock.next(), [&](const AckPipe& pipe) {
            // The child's scratch folders go inside the parent's, which removes them.
            ::setenv("TEST_TMPDIR", (dir.path().string() + "/").c_str(), 1);
            testing_support::TestGame g{static_cast<unsigned long long>(round), 20.0};
            g.engine().setStore(SqliteStore::open(path, [](const std::string&) {}));
            matchfixture::Match m{g};
            CrossSceneState::current().menuMode = CrossSceneState::kTeamDeathmatchMode;
            m.build();
            g.frame();
            for (int j = 1;; ++j) {
                m.roster->myInfo->playerKills = 4;
                // A win by 2 to 1, then a tie, which is a loss.
                m.m->PlayerScore = j % 2 == 1 ? 2 : 1;
                m.m->EnemiesScore = 1;
                m.m->TimeOver();
                if (g.engine().store().unsavedKeys().empty()) pipe.ack(std::to_string(j));
            }
        });
        killed += run.killed ? 1 : 0;
        const int acked = run.acks.empty() ? 0 : std::stoi(run.acks.back());

        if (std::filesystem::exists(path)) {
            EXPECT_EQ(testing_support::integrityOf(path), "ok");
        }
        std::vector<std::string> reports;
        auto store = SqliteStore::open(path, [&](const std::string& line) { reports.push_back(line); });
        EXPECT_EQ(reports, std::vector<std::string>{});
        std::map<std::string, int> now;
        for (const char* key : {"TotalMatch", "PlayerWinMatches", "PlayerLossMatches", "TDMWinCound", "TotalKills",
                                "TOTAL_COINS", "NumberOfCoins", "WiningPercentage"})
            now[key] = store->getInt(key, 0);
        const int matches = now["TotalMatch"];
        const int wins = now["PlayerWinMatches"];
        EXPECT_GE(matches, before["TotalMatch"] + acked);
        EXPECT_LE(matches, before["TotalMatch"] + acked + 1);
        for (const auto& [key, value] : now)
            if (key != "WiningPercentage") {
                EXPECT_GE(value, before[key]) << key << " went back";
            }
        // Each match's keys were saved with it: a win pays 2 x 100 coins to the menu
        // wallet, every match 3 shop coins a point and 4 kills.
        EXPECT_EQ(wins + now["PlayerLossMatches"], matches);
        EXPECT_EQ(now["TDMWinCound"], wins);
        EXPECT_EQ(now["TotalKills"], 4 * matches);
        EXPECT_EQ(now["TOTAL_COINS"], 200 * wins);
        EXPECT_EQ(now["NumberOfCoins"], 6 * wins + 3 * (matches - wins));
        EXPECT_EQ(now["WiningPercentage"], matches > 0 ? wins * 100 / matches : 0);
        before = now;
    }
    RecordProperty("kills", killed);
    EXPECT_GT(killed, rounds / 2);
}
