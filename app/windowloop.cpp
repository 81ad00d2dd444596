#include "app/windowloop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <thread>
#include <unordered_map>
#include <utility>

#include "app/keymap.h"
#include "app/windowfocus.h"
#include "engine/app/application.h"
#include "engine/app/screencapture.h"
#include "engine/camera/camera.h"
#include "engine/controls/controlstate.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/button.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/slider.h"
#include "render/uireader.h"
#include "render/window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kWindowTitle = "fps";
// A stalled frame (a debugger, a slow load) counts as this much game time at most.
constexpr double kLongestFrame = 0.1;
constexpr int kPausedWaitMs = 100;
constexpr float kMouseLook = 0.1f;
constexpr int kMouseFinger = 0;

class DesktopControls {
public:
    explicit DesktopControls(engine::ControlState& c) : controls_(c) {}

    void key(const std::string& name, bool down) {
        if (const char* button = keymap::buttonFor(name)) controls_.submitButton(button, down);
        if (const keymap::AxisKey* a = keymap::axisFor(name)) {
            float& held = a->value > 0 ? plus_[a->axis] : minus_[a->axis];
            held = down ? 1.0f : 0.0f;
            controls_.submitAxis(a->axis, plus_[a->axis] - minus_[a->axis]);
        }
    }
    void look(float dx, float dy) {
        controls_.submitAxis("Mouse X", dx * kMouseLook);
        controls_.submitAxis("Mouse Y", -dy * kMouseLook);
    }
    void fire(bool down) { controls_.submitButton("Fire1", down); }
    // Keys let go while the window was away never report their release: let go of everything.
    void releaseAll() {
        for (const keymap::KeyButton& k : keymap::keyButtons()) controls_.submitButton(k.button, false);
        for (const keymap::AxisKey& a : keymap::axisKeys()) controls_.submitAxis(a.axis, 0);
        plus_.clear();
        minus_.clear();
        fire(false);
        aim(false);
    }
    void aim(bool down) { controls_.submitButton("Aim", down); }

private:
    engine::ControlState& controls_;
    std::unordered_map<std::string, float> plus_, minus_;
};

// A press on a widget: buttons click on release over the same widget,
// sliders follow the pointer, pointer pads see down and up.
class UiPointer {
public:
    bool down(engine::Scene& scene, int w, int h, float x, float y) {
        render::WidgetHit hit = render::widgetAt(scene, w, h, x, y);
        pressed_ = hit.object ? hit.object->life() : nullptr;
        if (!hit.object) return false;
        if (auto* p = hit.object->getComponent<engine::PointerEvents>()) p->pointerDown();
        if (auto* s = hit.object->getComponent<engine::Slider>(); s && s->usable()) {
            float fraction = (x - hit.rect.x) / std::max(hit.rect.width, 1.0f);
            s->setValue(s->minValue() + std::clamp(fraction, 0.0f, 1.0f) * (s->maxValue() - s->minValue()));
        }
        return true;
    }
    // True when the release belonged to a widget press.
    bool up(engine::Scene& scene, int w, int h, float x, float y) {
        auto life = pressed_.lock();
        pressed_.reset();
        if (!life || !life->alive) return false;
        engine::SceneObject* o = render::widgetAt(scene, w, h, x, y).object;
        for (engine::PointerEvents* p : scene.findObjectsOfType<engine::PointerEvents>())
            if (p->life() == life || p->object().life() == life) p->pointerUp();
        if (o && o->life() == life)
            if (auto* b = o->getComponent<engine::Button>()) b->click();
        return true;
    }

private:
    std::weak_ptr<engine::LifeToken> pressed_;
};

}  // namespace

void shapeCameras(engine::Scene& scene, int width, int height) {
    if (width <= 0 || height <= 0) return;
    for (engine::Camera* cam : scene.findObjectsOfType<engine::Camera>(true))
        cam->aspect = static_cast<float>(width) / static_cast<float>(height);
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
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
    eng.log().write("Window open: " + window->description() + (window->hasVsync() ? ", vsync" : ", no vsync") +
                        ", frame cap " + std::to_string(o.frameCap),
                    false);
    auto& capture = eng.system<engine::ScreenCapture>();
    capture.source = [&] {
        engine::ScreenFrame frame;
        window->draw(eng.scene(), eng.time().time);
        window->read(frame);
        return frame;
    };
    eng.system<engine::Application>().launchPages = true;
    eng.system<engine::Application>().wallClock = true;

    DesktopControls desk(eng.controls());
    UiPointer pointer;
    const auto frameBudget = std::chrono::duration<double>(1.0 / o.frameCap);
    WindowFocus focus;
    const auto opened = Clock::now();
    long long drawn = 0;
    auto last = Clock::now();
    while (!eng.quitRequested()) {
        auto frameStart = Clock::now();
        render::WindowInput in = window->poll(focus.paused() ? kPausedWaitMs : 0);
        if (in.quit) break;
        if (std::string line = focus.apply(in); !line.empty()) {
            eng.log().write(line, false);
            if (focus.paused()) desk.releaseAll();
        }
        if (focus.paused()) {
            last = Clock::now();
            continue;
        }

        int w = 0, h = 0;
        window->drawableSize(w, h);
        if (in.resized) eng.log().write("Window resized to " + std::to_string(w) + "x" + std::to_string(h), false);
        for (const auto& k : in.keys) desk.key(k.name, k.down);
        for (const auto& c : in.clicks) {
            if (c.button == 3) desk.aim(c.down);
            if (c.button != 1) continue;
            // The left button is also a finger on the screen (dragging the menu's character round).
            if (c.down) eng.controls().submitTouchBegin(kMouseFinger, c.x, c.y);
            else eng.controls().submitTouchEnd(kMouseFinger);
            if (c.down ? pointer.down(eng.scene(), w, h, c.x, c.y) : pointer.up(eng.scene(), w, h, c.x, c.y)) continue;
            desk.fire(c.down);
        }
        desk.look(in.mouseDx, in.mouseDy);
        if (in.mouseMoved) eng.controls().submitTouchMove(kMouseFinger, in.mouseX, in.mouseY);

        auto now = Clock::now();
        double dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        run.playScript(run.simulatedSeconds);
        if (eng.quitRequested()) break;
        shapeCameras(eng.scene(), w, h);
        eng.frame(dt);
        run.simulatedSeconds += dt;
        if (o.seconds && run.simulatedSeconds >= *o.seconds) break;

        window->setCursor(eng.controls().cursorLock() == engine::CursorLock::Locked, eng.controls().cursorVisible());
        window->draw(eng.scene(), eng.time().time);
        window->present();
        ++drawn;
        auto spent = Clock::now() - frameStart;
        if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
    capture.source = nullptr;
    const double open = std::chrono::duration<double>(Clock::now() - opened).count();
    char line[128];
    std::snprintf(line, sizeof line, "Window closed: %lld frames drawn in %.1f s", drawn, open);
    eng.log().write(line, false);
    return 0;
}

}  // namespace app
