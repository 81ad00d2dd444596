// `fps --trace`, `--one-play` and `--yard`: what a play was like, written as it happens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratchfolder.h"

namespace {

class PlayTraceOption : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (scratch.path() / name).string(); }
    // Exit code of the run; its stderr goes to `err`.
    int run(const std::string& args) {
        const std::string cmd = std::string(FPS_BINARY) + " --headless --store " + path("p.db") + " " + args +
                                " >/dev/null 2>" + path("err");
        const int status = std::system(cmd.c_str());
        std::ifstream in(path("err"));
        std::stringstream s;
        s << in.rdbuf();
        err = s.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<nlohmann::json> trace() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path("t.jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    testing_support::ScratchFolder scratch{"fps-trace"};
    std::string err;
};

}  // namespace

TEST_F(PlayTraceOption, RefusesWhatItCannotDo) {
    const struct {
        std::string args;
        std::string said;
    } cases[] = {
        {"--autoplay match --yard 4", "--yard needs 1, 2 or 3"},
        {"--autoplay match --yard two", "--yard needs 1, 2 or 3"},
        {"--yard 2", "it needs --autoplay match or --autoplay grenade"},
        {"--autoplay campaign --yard 2", "it needs --autoplay match or --autoplay grenade"},
        {"--trace " + path("p.db"), "cannot write the trace file"},
        {"--trace " + path("no/such/folder/t.jsonl"), "cannot write the trace file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args + " --seconds 0.1"), 2) << c.args;
        EXPECT_NE(err.find(c.said), std::string::npos) << c.args << ": " << err;
    }
}

// The autopilot plays the first campaign level; the run ends once the level is over and left.
TEST_F(PlayTraceOption, ALevelPlayedByTheAutopilotIsTracedFromItsStartToItsEnd) {
    ASSERT_EQ(run("--autoplay campaign --seed 3 --seconds 400 --one-play --trace " + path("t.jsonl")), 0) << err;
    const std::vector<nlohmann::json> lines = trace();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["event"], "play");
    EXPECT_EQ(lines.front()["mode"], "campaign");
    EXPECT_EQ(lines.front()["level"], 1);
    const nlohmann::json& end = lines.back();
    ASSERT_EQ(end["event"], "end");
    EXPECT_TRUE(end["how"] == "won" || end["how"] == "lost") << end;
    // The run stopped soon after the level: well before the 400 seconds asked.
    EXPECT_LT(end["t"].get<double>(), 300.0);
    int samples = 0, placed = 0, layouts = 0;
    double last = -1;
    for (const nlohmann::json& l : lines) {
        EXPECT_GE(l["t"].get<double>(), last) << l;
        last = l["t"].get<double>();
        if (l["event"] == "hp") {
            ++samples;
            EXPECT_GE(l["hp"].get<double>(), 0.0);
            // The body hides while a cut scene shows the boss; its place is written while it is shown.
            if (l.contains("x") && l.contains("z")) ++placed;
        }
        if (l["event"] == "layout") ++layouts;
    }
    // A sample a second over the play.
    EXPECT_NEAR(samples, end["seconds"].get<double>(), 2.0);
    EXPECT_GT(placed, samples / 2);
    EXPECT_EQ(layouts, 1);
}
