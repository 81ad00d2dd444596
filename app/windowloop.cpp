/*
 * Drives the game in real time: each pass of one loop takes a batch of window events, turns it
 * into input, advances the engine by the measured time, then draws. Focus changes are settled
 * first, because a paused pass ends before input is routed or time moves. Keys and pads write to
 * the engine's controls, touches go through the pointer router, and the cursor lock decides which
 * of the two a left click reaches. Saved settings are read again as frames pass, so a change needs
 * no restart.
 */
#include "app/windowloop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "app/desktopcontrols.h"
#include "app/keymap.h"
#include "app/padcontrols.h"
#include "app/touchfingers.h"
#include "app/windowfocus.h"
#include "engine/app/application.h"
#include "engine/app/screencapture.h"
#include "engine/audio/audiosystem.h"
#include "engine/camera/camera.h"
#include "engine/controls/controlstate.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/focusnavigator.h"
#include "engine/ui/pointerrouter.h"
#include "game/core/controlnames.h"
#include "game/core/savedkeys.h"
#include "render/window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kWindowTitle = "fps";
// A stalled frame (a debugger, a slow load) counts as this much game time at most.
constexpr double kLongestFrame = 0.1;
constexpr int kPausedWaitMs = 100;
constexpr int kMouseFinger = 0;

// The cap the settings panel saved, unless the command line names one.
int frameCap(const RunOptions& o) {
    if (o.frameCapGiven) return o.frameCap;
    const int saved = SavedKeys::FrameRateCap.read();
    int best = o.frameCap;
    // Picks the nearest allowed cap: a saved 100 moves a starting 60 to 120, as 20 is less than
    // 40. A tie keeps the earlier value, so a saved 90 leaves 60.
    for (int cap : SavedKeys::kFrameRateCaps)
        if (std::abs(cap - saved) < std::abs(best - saved)) best = cap;
    return best;
}

float renderScale() { return static_cast<float>(SavedKeys::RenderScale.read()) / 100.0f; }

// Vibration is on unless the settings panel's switch turned it off.
void playVibration(engine::Application& app, render::Window& window) {
    const engine::Application::Vibration v = app.takeVibration();
    // The request has already been taken, so one made while the switch is off is dropped rather
    // than played later. A saved 1 means off.
    if (v.strength <= 0 || SavedKeys::Vibration.read() == 1) return;
    window.rumble(v.strength, static_cast<int>(v.seconds * 1000));
}

}  // namespace

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wl && *wl);
}

int runWindow(WindowRun& run, std::ostream& err) {
    const RunOptions& o = run.options;
    engine::Engine& eng = run.eng;
    std::string why;
    auto window = render::Window::open(kWindowTitle, o.width, o.height, why);
    if (!window) {
        err << "fps: no window (" << why << "); running headless\n";
        return -1;
    }
    int cap = frameCap(o);
    eng.log().write("Window open: " + window->description() + (window->hasVsync() ? ", vsync" : ", no vsync") +
                        ", frame cap " + std::to_string(cap),
                    false);
    auto& app = eng.system<engine::Application>();
    app.displayDpi = window->displayDpi();
    auto& capture = eng.system<engine::ScreenCapture>();
    // The lambda holds the local window by reference, so it must be cleared before this function
    // returns.
    capture.source = [&] {
        engine::ScreenFrame frame;
        window->draw(eng.scene(), eng.time().time);
        window->read(frame);
        return frame;
    };
    app.launchPages = true;
    app.wallClock = true;

    DesktopControls desk(eng.controls());
    auto& router = eng.system<engine::PointerRouter>();
    TouchFingers touches(router);
    PadControls pad(eng.controls(), eng.system<engine::FocusNavigator>());
    bool firing = false;  // the left button went down on no widget, so it pulls the trigger
    WindowFocus focus;
    const auto opened = Clock::now();
    long long drawn = 0;
    auto last = Clock::now();
    while (!eng.quitRequested()) {
        auto frameStart = Clock::now();
        render::WindowInput in = window->poll(focus.paused() ? kPausedWaitMs : 0);
        if (in.quit) break;
        for (const std::string& line : window->takePadLog()) eng.log().write(line, false);
        // The line is non-empty only when the paused state flips, so this block runs once per
        // change, not on every paused pass.
        if (std::string line = focus.apply(in); !line.empty()) {
            eng.log().write(line, false);
            eng.system<engine::AudioSystem>().pauseOutput(focus.paused());
            if (focus.paused()) {
                desk.releaseAll();
                pad.releaseAll();
                touches.liftAll();
                if (router.fingerIsDown(kMouseFinger)) router.fingerUp(kMouseFinger, in.mouseX, in.mouseY);
                // The release above already let go of the trigger; clearing this keeps a later
                // button-up from releasing it again.
                firing = false;
            }
        }
        if (focus.paused()) {
            // Moving the clock on keeps the paused time out of the first frame after resuming.
            // Keys and clicks in a paused batch are dropped.
            last = Clock::now();
            continue;
        }

        int w = 0, h = 0;
        window->drawableSize(w, h);
        if (in.resized) eng.log().write("Window resized to " + std::to_string(w) + "x" + std::to_string(h), false);
        router.setScreen(w, h);
        // The cursor is captured while the game asks for a locked one (playing); then the mouse
        // turns the view and the left button fires. A free cursor presses the UI and never
        // turns the view.
        const bool captured = eng.controls().cursorLock() == engine::CursorLock::Locked;
        for (const auto& k : in.keys) {
            desk.key(k.name, k.down);
            // The controls get presses and releases alike, but editing keys act on presses alone.
            // Focus is checked again for each key, since an earlier one may have changed it.
            if (!k.down || !router.focused()) continue;
            if (k.name == "Backspace") router.backspace();
            if (k.name == "Return" || k.name == "Keypad Enter") router.enter();
        }
        if (!in.text.empty()) router.typeText(in.text);
        for (const auto& c : in.clicks) {
            if (c.button == 3) desk.aim(c.down);
            if (c.button != 1) continue;
            if (c.down) {
                // With the cursor captured the router is never asked, so a shot cannot press a
                // widget.
                firing = captured || !router.fingerDown(kMouseFinger, c.x, c.y);
                if (firing) desk.fire(true);
            } else {
                router.fingerUp(kMouseFinger, c.x, c.y);
                // The release follows what the press did, not the present lock, so the trigger is
                // let go even if the cursor was freed in between.
                if (firing) desk.fire(false);
                firing = false;
            }
        }
        touches.apply(in.fingers);
        pad.apply(in, captured);
        if (captured || in.mouseLeft) router.hoverNone();
        else if (in.mouseMoved) {
            router.fingerMove(kMouseFinger, in.mouseX, in.mouseY);
            router.hover(in.mouseX, in.mouseY);
        }

        auto now = Clock::now();
        // A stall of 0.35 s advances the game by 0.1 s; the rest is lost, not caught up.
        double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        // Mouse movement goes in as counted, while the pad's turn is worked out from the frame's
        // length.
        desk.look(captured ? in.mouseDx : 0, captured ? in.mouseDy : 0, pad.lookX(static_cast<float>(dt)),
                  pad.lookY(static_cast<float>(dt)));
        // Script input due by now lands before the frame that should see it, and may itself ask to
        // quit.
        run.playScript(run.simulatedSeconds);
        if (eng.quitRequested()) break;
        shapeCameras(eng.scene(), w, h);
        if (run.beforeFrame) run.beforeFrame(dt);
        eng.frame(dt);
        run.simulatedSeconds += dt;
        if (run.afterFrame) run.afterFrame();
        // This sums the clamped steps, so it measures game time, not wall time. The last simulated
        // frame is left undrawn and uncounted.
        if (o.seconds && run.simulatedSeconds >= *o.seconds) break;

        // The lock is read afresh because the frame just run may have changed it.
        window->setCursor(eng.controls().cursorLock() == engine::CursorLock::Locked, eng.controls().cursorVisible());
        window->setTextInput(router.focused() != nullptr);
        playVibration(app, *window);
        window->setRenderScale(renderScale());
        window->draw(eng.scene(), eng.time().time);
        window->present();
        ++drawn;
        // The settings panel may change the cap while the game runs.
        cap = frameCap(o);
        const auto frameBudget = std::chrono::duration<double>(1.0 / cap);
        auto spent = Clock::now() - frameStart;
        // With a cap of 60 the budget is about 16.7 ms, so a pass that took 10 ms sleeps 6.7 ms.
        // Time spent in polling and presenting counts as used.
        if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
    capture.source = nullptr;
    // Paused time is included, so frames divided by seconds can fall below the rate actually
    // played.
    const double open = std::chrono::duration<double>(Clock::now() - opened).count();
    char line[128];
    std::snprintf(line, sizeof line, "Window closed: %lld frames drawn in %.1f s", drawn, open);
    eng.log().write(line, false);
    return 0;
}

}  // namespace app
