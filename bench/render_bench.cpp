// Frame time of the team match ("Gameplay 1", started from the menu, or the
// campaign level where the match is not in the build) drawn offscreen at 1280x720 on whatever GL EGL
// gives here (Mesa's software renderer on a machine without a GPU), with the
// frame's draw calls. BM_RenderTeamMatch is the picture alone (drawing and
// waiting for it to finish); BM_FrameTeamMatch adds the game's own frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/contentfiles.h"
#include "engine/loop/engine.h"
#include "render/offscreenrenderer.h"
#include "scenes/buildlist.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrame = 1.0 / 60.0;
// The match as a player starts it from the menu: the start delay, the load,
// the cut scene and the count-down take about 31 s; by 50 s both teams'
// bots are out and fighting.
constexpr int kWarmUpFrames = 60 * 50;
constexpr int kWarmUpDraws = 30;
constexpr const char* kRosterType = "TDMPlayersHandlerScript";
constexpr const char* kStartMatch = "BtnStartOnClick";

struct Match {
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<render::OffscreenRenderer> gl;
    std::string error;
};

Match startMatch() {
    Match m;
    m.eng = std::make_unique<engine::Engine>();
    m.eng->rand().reseed(7);
    registerScenes(m.eng->director());
    std::vector<std::string> problems;
    for (auto& o : app::readTunables(app::resolveContentDir(""), problems)) m.eng->fieldOverrides().push_back(o);
    m.eng->loadSceneNow("MainMenu");
    m.eng->frame(kFrame);
    engine::Component* roster = m.eng->scene().findComponentByType(kRosterType);
    const engine::Operation* start = roster ? roster->operations().find(kStartMatch) : nullptr;
    if (start) (*start)(engine::Value());
    else m.eng->loadSceneNow("FpsGamePlay");  // no team match in this build: the campaign level
    for (int i = 0; i < kWarmUpFrames; ++i) m.eng->frame(kFrame);
    m.gl = render::OffscreenRenderer::create(kWidth, kHeight, m.error);
    // The software renderer builds its shader variants on first use.
    for (int i = 0; m.gl && i < kWarmUpDraws; ++i) {
        m.gl->draw(m.eng->scene(), m.eng->time().time);
        glFinish();
    }
    return m;
}

void report(benchmark::State& state, const Match& m) {
    const render::FrameStats& s = m.gl->renderer().stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["ui_quads"] = s.uiQuads;
    state.counters["glyphs"] = s.glyphs;
    state.SetLabel(m.eng->scene().name() + " on " + m.gl->description());
}

void BM_RenderTeamMatch(benchmark::State& state) {
    Match m = startMatch();
    if (!m.gl) {
        state.SkipWithError(("no offscreen GL context: " + m.error).c_str());
        return;
    }
    for (auto _ : state) {
        m.gl->draw(m.eng->scene(), m.eng->time().time);
        glFinish();
    }
    report(state, m);
}
BENCHMARK(BM_RenderTeamMatch)->Unit(benchmark::kMillisecond);

void BM_FrameTeamMatch(benchmark::State& state) {
    Match m = startMatch();
    if (!m.gl) {
        state.SkipWithError(("no offscreen GL context: " + m.error).c_str());
        return;
    }
    for (auto _ : state) {
        m.eng->frame(kFrame);
        m.gl->draw(m.eng->scene(), m.eng->time().time);
        glFinish();
    }
    report(state, m);
}
BENCHMARK(BM_FrameTeamMatch)->Unit(benchmark::kMillisecond);

}  // namespace
