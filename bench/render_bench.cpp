// Frame time of the team match ("Gameplay 1", started from the menu, or the
// campaign level where the match is not in the build) drawn offscreen at 1280x720 on whatever GL EGL
// gives here (Mesa's software renderer on a machine without a GPU), with the
// frame's draw calls. BM_RenderTeamMatch is the picture alone (drawing and
// waiting for it to finish); BM_FrameTeamMatch adds the game's own frame. Both
// run at the render scales 100 % and 50 % (a quarter of the pixels shaded).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/contentfiles.h"
#include "engine/camera/camera.h"
#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"
#include "engine/visual/shape.h"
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

// The processor time of the whole process, every renderer thread's included:
// a loaded machine stretches the wall time of a frame drawn on four threads
// far more than it stretches the work.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void reportWork(benchmark::State& state, double startSeconds) {
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["all_threads_ms"] = (processSeconds() - startSeconds) * 1000.0 / frames;
}

void report(benchmark::State& state, const Match& m) {
    const render::FrameStats& s = m.gl->renderer().stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["ui_quads"] = s.uiQuads;
    state.counters["translucent"] = s.translucent;
    state.counters["lights"] = s.lights;
    state.counters["glyphs"] = s.glyphs;
    state.SetLabel(m.eng->scene().name() + " on " + m.gl->description());
}

// The argument is the render scale in percent of the screen's pixels (the settings panel's).
void BM_RenderTeamMatch(benchmark::State& state) {
    Match m = startMatch();
    if (!m.gl) {
        state.SkipWithError(("no offscreen GL context: " + m.error).c_str());
        return;
    }
    m.gl->setRenderScale(static_cast<float>(state.range(0)) / 100.0f);
    const double start = processSeconds();
    for (auto _ : state) {
        m.gl->draw(m.eng->scene(), m.eng->time().time);
        glFinish();
    }
    reportWork(state, start);
    report(state, m);
}
BENCHMARK(BM_RenderTeamMatch)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_FrameTeamMatch(benchmark::State& state) {
    Match m = startMatch();
    if (!m.gl) {
        state.SkipWithError(("no offscreen GL context: " + m.error).c_str());
        return;
    }
    m.gl->setRenderScale(static_cast<float>(state.range(0)) / 100.0f);
    for (auto _ : state) {
        m.eng->frame(kFrame);
        m.gl->draw(m.eng->scene(), m.eng->time().time);
        glFinish();
    }
    report(state, m);
}
BENCHMARK(BM_FrameTeamMatch)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

// A field of crates: the draw calls stay the same from 100 to 5000 of them,
// the time grows with what the pixels cost.
void BM_RenderCrates(benchmark::State& state) {
    engine::Engine eng;
    eng.director().add(-1, "crates", nullptr);
    eng.loadSceneNow("crates");
    engine::SceneObject* cam = engine::createObject("Main Camera");
    cam->tag = engine::Camera::kMainCameraTag;
    cam->transform().setPosition({0, 8, -30});
    cam->transform().setEulerAngles({15, 0, 0});
    cam->addComponent<engine::Camera>();
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* o = engine::createObject("Crate");
        o->transform().setPosition({static_cast<float>(i % 50) - 25, 0.5f, static_cast<float>(i / 50)});
        o->addComponent<engine::Shape>()->material = i % 2 ? "wood" : "metal";
    }
    std::string why;
    auto gl = render::OffscreenRenderer::create(kWidth, kHeight, why);
    if (!gl) {
        state.SkipWithError(("no offscreen GL context: " + why).c_str());
        return;
    }
    const double start = processSeconds();
    for (auto _ : state) {
        gl->draw(eng.scene(), 0);
        glFinish();
    }
    reportWork(state, start);
    state.counters["draw_calls"] = gl->renderer().stats().drawCalls;
    state.counters["instances"] = gl->renderer().stats().instances;
}
BENCHMARK(BM_RenderCrates)->Arg(100)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
