// Long play by the autopilot, in process, so the scene can be counted as it
// goes: everything a fight makes (effects, decals, cases, indicators, feed
// entries) expires, so the count of live objects stays bounded however long it
// plays. The suite plays four minutes of each (a long test: ten minutes under a
// sanitizer are allowed); scripts/soak sets FPS_SOAK_SECONDS to
// half an hour and runs it under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "engine/ui/pointerrouter.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"

using testing_support::TestGame;

namespace {

double soakSeconds(double ordinary) {
    const char* env = std::getenv("FPS_SOAK_SECONDS");
    const double s = env ? std::atof(env) : 0;
    return s > 0 ? s : ordinary;
}

struct SoakCase {
    const char* what;
    app::AutoplayMode mode;
    const char* playScene;  // the scene whose object count is watched
    // How far the second half's peak may pass the first quarter's, in percent: a match plays
    // the same fight over and over, while a later campaign level sends larger waves.
    int allowedGrowthPercent;
};

class AutopilotSoakLong : public ::testing::TestWithParam<SoakCase> {};

}  // namespace

TEST_P(AutopilotSoakLong, TheAutopilotPlaysOnAndTheSceneObjectCountStaysBounded) {
    const SoakCase& c = GetParam();
    TestGame g{1, 60.0};
    registerScenes(g.engine().director());
    g.engine().system<engine::PointerRouter>().setScreen(1280, 720);
    g.engine().loadSceneNow("MainMenu");
    std::vector<std::string> said;
    app::Autopilot pilot(g.engine(), c.mode, 1, 0, [&](const std::string& line) { said.push_back(line); });
    const double seconds = soakSeconds(240);
    const double sampleEvery = 5;
    // The largest count of each sampling window of the play scene, in play order.
    std::vector<size_t> peaks;
    double t = 0;
    double nextSample = sampleEvery;
    size_t peak = 0;
    for (long long f = 0; t < seconds; ++f) {
        t = static_cast<double>(f) * g.frameTime();
        pilot.step(t);
        g.frame();
        if (g.scene().name() == c.playScene) peak = std::max(peak, g.scene().objects().size());
        if (t >= nextSample) {
            if (peak > 0) peaks.push_back(peak);
            peak = 0;
            nextSample += sampleEvery;
        }
    }
    ASSERT_GE(peaks.size(), 8u) << c.what << ": too little play in " << c.playScene;
    // What the first quarter of the play reached, the second half passes by no more than the
    // play allows: nothing piles up (a shot's case that never went would add one a shot).
    const size_t early = *std::max_element(peaks.begin(), peaks.begin() + static_cast<long>(peaks.size() / 4));
    const size_t late = *std::max_element(peaks.begin() + static_cast<long>(peaks.size() / 2), peaks.end());
    RecordProperty("earlyPeak", static_cast<int>(early));
    RecordProperty("latePeak", static_cast<int>(late));
    EXPECT_LE(late, early + early * static_cast<size_t>(c.allowedGrowthPercent) / 100 + 20)
        << "objects piled up: " << early << " early, " << late << " late";
    // The match names the map it lays out on the error log, as it always has; nothing else may.
    const std::string mapChoice = " This Mode Active";
    for (const auto& line : g.log().lines())
        if (line.error && !line.text.ends_with(mapChoice)) ADD_FAILURE() << line.text;
}

INSTANTIATE_TEST_SUITE_P(ByTheAutopilot, AutopilotSoakLong,
                         ::testing::Values(SoakCase{"a team match", app::AutoplayMode::Match, "Gameplay 1", 10},
                                           SoakCase{"the campaign", app::AutoplayMode::Campaign, "FpsGamePlay", 100}),
                         [](const ::testing::TestParamInfo<SoakCase>& p) {
                             return std::string(p.param.mode == app::AutoplayMode::Match ? "TeamMatch" : "Campaign");
                         });
