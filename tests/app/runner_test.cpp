// End-to-end: the `fps` binary as a user or a script drives it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("fps-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    Result run(const std::string& args) const {
        std::string errFile = path("stderr.txt");
        std::string cmd = std::string(FPS_BINARY) + " " + args + " 2>" + errFile;
        Result r;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = slurp(errFile);
        return r;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(RunnerTest, SplashEndsInTheMainMenuAndTheStoreIsDumpedAsJson) {
    Result r = run("--headless --scene 0 --seconds 3 --dump-store --store " + path("p.db") + " --log " + path("log/run.log"));
    ASSERT_EQ(r.code, 0) << r.err;
    std::string log = slurp(path("log/run.log"));
    EXPECT_NE(log.find("Loaded scene \"Splash\" (build index 0)"), std::string::npos) << log;
    EXPECT_NE(log.find("Loaded scene \"MainMenu\" (build index 1)"), std::string::npos) << log;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_TRUE(j.is_object()) << r.out;
    EXPECT_TRUE(fs::exists(path("p.db")));
}

TEST_F(RunnerTest, BadCommandLinesExitWithCodeTwoAndSayWhy) {
    struct Case {
        std::string args;
        std::string said;
    } cases[] = {
        {"--bogus", "usage: fps"},
        {"--seconds", "needs a value"},
        {"--fps 0", "positive number"},
        {"--set nodot=1", "TYPE.FIELD=VALUE"},
        {"--print nodot", "TYPE.FIELD"},
        {"--scene NoSuchScene --seconds 0", "no scene 'NoSuchScene'"},
    };
    for (const auto& c : cases) {
        Result r = run("--store " + path("p.db") + " " + c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST_F(RunnerTest, MalformedScriptIsReportedWithItsLineBeforeAnythingRuns) {
    std::ofstream(path("bad.script")) << "0.5 hold Fire1\n# fine\n1.0 jmp Fire1\n";
    Result r = run("--script " + path("bad.script") + " --store " + path("p.db") + " --log " + path("run.log"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("p.db"))) << "nothing may run before the script is checked";
}

TEST_F(RunnerTest, SetReachesAComponentBeforeItWakesAndPrintReadsIt) {
    Result r = run("--seconds 0.5 --set SplashScreenManager.time=9 --print SplashScreenManager.time --store " +
                   path("p.db"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "SplashScreenManager.time=9\n");
    // The splash waits its 9 seconds, so the run is still in the splash.
    Result later = run("--seconds 3 --set SplashScreenManager.time=9 --print SplashScreenManager.time --store " +
                       path("p.db"));
    EXPECT_EQ(later.out, "SplashScreenManager.time=9\n");
}

TEST_F(RunnerTest, ScriptedQuitEndsTheRunEarly) {
    std::ofstream(path("quit.script")) << "0.1 quit\n";
    Result r = run("--seconds 100 --script " + path("quit.script") + " --store " + path("p.db") + " --log " +
                   path("run.log"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(slurp(path("run.log")).find("MainMenu"), std::string::npos);
}

TEST_F(RunnerTest, DamagedStoreIsSetAsideAndTheGameRunsOn) {
    std::ofstream(path("p.db"), std::ios::binary) << "this is not a database, just some bytes that got in the way";
    Result r = run("--seconds 3 --store " + path("p.db") + " --log " + path("run.log"));
    EXPECT_EQ(r.code, 0) << r.err;
    int asideCount = 0;
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().find("p.db.damaged-") == 0) ++asideCount;
    EXPECT_EQ(asideCount, 1);
    EXPECT_NE(slurp(path("run.log")).find("Loaded scene \"MainMenu\""), std::string::npos);
}

TEST_F(RunnerTest, SameSeedAndScriptRepeatExactly) {
    auto once = [&](const std::string& tag) {
        fs::remove(path("p.db"));
        Result r = run("--seconds 4 --seed 7 --dump-store --store " + path("p.db") + " --log " + path(tag + ".log"));
        return r.out + slurp(path(tag + ".log"));
    };
    EXPECT_EQ(once("a"), once("b"));
}
