// The balance runner: a few real plays by the autopilot and a report built from them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Balance {
    fs::path root = fs::temp_directory_path() / ("fps-balance-" + std::to_string(::getpid()));
    std::string output;

    Balance() { fs::create_directories(root); }
    ~Balance() { fs::remove_all(root); }

    // Exit code of `scripts/balance ARGS`; its output goes to `output`.
    int run(const std::string& args) {
        const std::string cmd = std::string(FPS_SOURCE_DIR) + "/scripts/balance " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        output.clear();
        char buf[256];
        while (p && fgets(buf, sizeof buf, p)) output += buf;
        const int status = p ? pclose(p) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static nlohmann::json runs(const fs::path& report) {
        return nlohmann::json::parse(read(report / "runs.json"))["runs"];
    }
};

// The folder above app/fps.
std::string buildFolder() { return fs::path(FPS_BINARY).parent_path().parent_path().string(); }

}  // namespace

TEST(BalanceLong, ASmallRunMatchesItsStoresAndRepeatsWithTheSameSeeds) {
    Balance b;
    const std::string common =
        "--levels 1 --per-level 2 --matches 1 --modes campaign,match --jobs 3 --build " + buildFolder() + " --out ";
    ASSERT_EQ(b.run(common + (b.root / "a").string()), 0) << b.output;
    ASSERT_EQ(b.run(common + (b.root / "b").string()), 0) << b.output;
    const nlohmann::json a = Balance::runs(b.root / "a");
    EXPECT_EQ(a, Balance::runs(b.root / "b"));
    ASSERT_EQ(a.size(), 3u);
    for (const auto& run : a) {
        SCOPED_TRACE(run.dump());
        ASSERT_TRUE(run["outcome"] == "won" || run["outcome"] == "lost");
        EXPECT_TRUE(run["problems"].empty());
        const nlohmann::json& store = run["store"];
        const bool won = run["outcome"] == "won";
        if (run["mode"] == "campaign") {
            // A won level opens the next one; a lost one leaves the map as it was.
            EXPECT_EQ(store.value("LevelUnlock", 0), won ? 1 : 0);
        } else {
            EXPECT_EQ(store.value("TotalMatch", 0), 1);
            EXPECT_EQ(store.value("PlayerWinMatches", 0), won ? 1 : 0);
            EXPECT_EQ(store.value("TotalKills", -1), run["kills"].get<int>());
        }
        // What the play paid is in the wallet (the menus may have added a daily reward before it).
        EXPECT_GE(store.value("NumberOfCoins", 0), run["coins"].get<int>());
        EXPECT_GT(run["coins"].get<int>(), 0);
        EXPECT_FALSE(run["layout"].empty());
        EXPECT_FALSE(run["hitPoints"].empty());
    }
    const std::string report = Balance::read(b.root / "a" / "README.md");
    EXPECT_NE(report.find("| campaign | level 1 | 2 |"), std::string::npos) << report;
    EXPECT_NE(report.find("| match | yard 1 | 1 |"), std::string::npos) << report;
    EXPECT_NE(report.find("None: every run"), std::string::npos) << report;
}

TEST(Balance, RunsThatCrashOrLogAnErrorAreListed) {
    Balance b;
    // A stand-in for the game: seed 1 logs an error and ends well, seed 2 dies of a signal.
    fs::create_directories(b.root / "fake" / "app");
    const fs::path fake = b.root / "fake" / "app" / "fps";
    std::ofstream(fake) << "#!/bin/sh\n"
                           "case \" $* \" in *' --seed 2 '*) kill -SEGV $$ ;; esac\n"
                           "echo 'ERROR the sky fell' >&2\n"
                           "exit 0\n";
    fs::permissions(fake, fs::perms::owner_all);
    ASSERT_EQ(b.run("--levels 1 --per-level 2 --modes campaign --jobs 2 --build " + (b.root / "fake").string() +
                    " --out " + (b.root / "r").string()),
              0)
        << b.output;
    const nlohmann::json runs = Balance::runs(b.root / "r");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1]["outcome"], "crashed");
    const std::string report = Balance::read(b.root / "r" / "README.md");
    EXPECT_NE(report.find("campaign level 1 seed 1: unfinished; log: the sky fell; no level or match was reached"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("campaign level 1 seed 2: crashed"), std::string::npos) << report;
}
