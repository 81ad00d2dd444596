// Frame time of the team match ("Gameplay 1", or the campaign level where the
// match is not in the build) drawn offscreen at 1280x720 on whatever GL EGL
// gives here (Mesa's software renderer on a machine without a GPU), with the
// frame's draw calls. BM_RenderTeamMatch is the picture alone (drawing and
// waiting for it to finish); BM_FrameTeamMatch adds the game's own frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/loop/engine.h"
#include "render/offscreenrenderer.h"
#include "scenes/buildlist.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrame = 1.0 / 60.0;
// Far enough into the match for the bots to be out and fighting.
constexpr int kWarmUpFrames = 60 * 20;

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
    if (m.eng->director().entry("Gameplay 1")) m.eng->loadSceneNow("Gameplay 1");
    else m.eng->loadSceneNow("FpsGamePlay");
    for (int i = 0; i < kWarmUpFrames; ++i) m.eng->frame(kFrame);
    m.gl = render::OffscreenRenderer::create(kWidth, kHeight, m.error);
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
