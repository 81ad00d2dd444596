#include "app/webloop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/browserkeys.h"
#include "app/contentfiles.h"
#include "app/desktopcontrols.h"
#include "app/loopbody.h"
#include "app/sceneservices.h"
#include "app/touchfingers.h"
#include "app/windowfocus.h"
#include "engine/app/application.h"
#include "engine/app/backgroundjob.h"
#include "engine/app/screencapture.h"
#include "engine/audio/audiosystem.h"
#include "engine/loop/engine.h"
#include "engine/objects/component.h"
#include "engine/objects/sceneobject.h"
#include "engine/reflection/fields.h"
#include "engine/store/sqlitestore.h"
#include "engine/ui/hittest.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/uilayout.h"
#include "game/core/savedkeys.h"
#include "render/webcanvas.h"

// The page's side: the kept folder in and out of IndexedDB, and what the page (and its
// test) reads of the running game.
// clang-format off
EM_JS(void, fps_mount_store, (const char* folder), {
    const dir = UTF8ToString(folder);
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function(err) {
        if (err) console.error("fps: the kept progress could not be read in: " + err);
        Module.fpsStoreLoaded = !err;
        Module._fps_web_store_ready();
    });
});
EM_JS(void, fps_sync_store, (), {
    const s = Module.fpsSync || (Module.fpsSync = { busy: false, again: false, done: 0 });
    // One write-back at a time; writes made during one go out with the next.
    const out = function() {
        s.busy = true;
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) console.error("fps: the progress could not be written back: " + err);
            else s.done++;
            if (s.again) { s.again = false; out(); }
        });
    };
    if (s.busy) s.again = true;
    else out();
});
EM_JS(void, fps_tell_page, (const char* what, const char* value), {
    const key = UTF8ToString(what);
    Module.fpsState = Module.fpsState || {};
    Module.fpsState[key] = UTF8ToString(value);
    if (key === "ready" && typeof Module.fpsReady === "function") Module.fpsReady();
});
// clang-format on

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kCanvas = "#canvas";
constexpr double kStep = 1.0 / 60;
// A tab brought back after a while catches up this much game time at most.
constexpr double kLongestFrame = 0.1;
constexpr int kMostStepsPerFrame = 6;
constexpr int kMouseFinger = 0;
// A CSS pixel on a phone is about a 160th of an inch.
constexpr double kCssPixelsPerInch = 160;

class WebGame {
public:
    bool start() {
        eng_.rand().reseed(static_cast<unsigned long long>(emscripten_get_now()));
        eng_.setStore(engine::SqliteStore::open(
            kWebStorePath, [this](const std::string& line) { eng_.log().write(line, true); },
            engine::SqliteStore::Journal::Rollback));
        eng_.log().setListener([](const engine::LogLine& l) {
            if (l.error) std::fprintf(stderr, "ERROR %s\n", l.text.c_str());
        });
        std::vector<std::string> problems;
        const std::string contentDir = resolveContentDir("");
        for (auto& ov : readTunables(contentDir, problems)) eng_.fieldOverrides().push_back(ov);
        for (const auto& p : problems) eng_.log().write(p, true);
        services_ = std::make_unique<SceneServices>(eng_, kWebStorePath, contentDir);
        std::string why;
        canvas_ = render::WebCanvas::open(kCanvas, why);
        if (!canvas_) {
            std::fprintf(stderr, "fps: %s\n", why.c_str());
            fps_tell_page("error", why.c_str());
            return false;
        }
        eng_.log().write("Canvas open: " + canvas_->description(), false);
        auto& app = eng_.system<engine::Application>();
        app.wallClock = true;
        // Pages (privacy, rating) open in a tab of their own.
        app.launchPages = true;
        app.displayDpi = static_cast<float>(kCssPixelsPerInch * canvas_->pixelRatio());
        eng_.system<engine::ScreenCapture>().source = [this] {
            engine::ScreenFrame frame;
            canvas_->draw(eng_.scene(), eng_.time().time);
            canvas_->read(frame);
            return frame;
        };
        // Called within the page's tap, so the browser lets the sound start.
        eng_.system<engine::AudioSystem>().openDevice();
        // The look is the motion since the last frame: one step takes it.
        body_.afterFrame = [this] { desk_.look(0, 0, 0, 0); };
        listen();
        eng_.loadSceneNow(0);
        last_ = emscripten_get_now();
        return true;
    }

    void frame() {
        const double now = emscripten_get_now();
        double elapsed = std::min((now - last_) / 1000.0, kLongestFrame);
        last_ = now;
        engine::BackgroundJob::runQueued();
        applyFocus(in_);
        if (focus_.paused()) {
            in_ = {};
            return;
        }
        const auto workStart = Clock::now();
        if (canvas_->fitToPage() || in_.resized)
            eng_.log().write("Window resized to " + std::to_string(canvas_->width()) + "x" +
                                 std::to_string(canvas_->height()),
                             false);
        const int w = canvas_->width(), h = canvas_->height();
        router().setScreen(w, h);
        applyInput();
        in_ = {};

        accumulated_ += elapsed;
        int steps = 0;
        // Each step is the runner's and the window's frame: the game clock advances by the
        // fixed step, whatever the page's refresh.
        while (accumulated_ + 1e-9 >= kStep && steps < kMostStepsPerFrame &&
               body_.step(kStep, body_.simulatedSeconds + kStep, w, h)) {
            accumulated_ -= kStep;
            ++steps;
        }
        if (steps == kMostStepsPerFrame) accumulated_ = 0;
        followCursorWish();
        canvas_->setRenderScale(static_cast<float>(SavedKeys::RenderScale.read()) / 100.0f);
        canvas_->draw(eng_.scene(), eng_.time().time);
        syncStoreAfterWrites();
        report(std::chrono::duration<double, std::milli>(Clock::now() - workStart).count());
    }

    // The page hidden or shown, the window's focus lost or back. A hidden page draws no
    // frames, so this runs in the page's event as well as before each frame.
    void applyFocus(const render::WindowInput& in) {
        const std::string line = focus_.apply(in);
        if (line.empty()) return;
        eng_.log().write(line, false);
        eng_.system<engine::AudioSystem>().pauseOutput(focus_.paused());
        if (!focus_.paused()) return;
        desk_.releaseAll();
        touches_.liftAll();
        if (router().fingerIsDown(kMouseFinger)) router().fingerUp(kMouseFinger, in.mouseX, in.mouseY);
        firing_ = false;
        // A hidden page may never come back: what is saved goes out now.
        fps_sync_store();
    }

    // Events of the page, gathered between frames.
    render::WindowInput in_;
    bool pointerLocked_ = false;

private:
    engine::PointerRouter& router() { return eng_.system<engine::PointerRouter>(); }

    void applyInput() {
        const bool captured = pointerLocked_ && eng_.controls().cursorLock() == engine::CursorLock::Locked;
        for (const auto& k : in_.keys) {
            desk_.key(k.name, k.down);
            if (!k.down || !router().focused()) continue;
            if (k.name == "Backspace") router().backspace();
            if (k.name == "Return" || k.name == "Keypad Enter") router().enter();
        }
        if (!in_.text.empty() && router().focused()) router().typeText(in_.text);
        for (const auto& c : in_.clicks) {
            if (c.button == 3) desk_.aim(c.down);
            if (c.button != 1) continue;
            if (c.down) {
                firing_ = captured || !router().fingerDown(kMouseFinger, c.x, c.y);
                if (firing_) desk_.fire(true);
            } else {
                router().fingerUp(kMouseFinger, c.x, c.y);
                if (firing_) desk_.fire(false);
                firing_ = false;
            }
        }
        touches_.apply(in_.fingers);
        if (captured || in_.mouseLeft) router().hoverNone();
        else if (in_.mouseMoved) {
            router().fingerMove(kMouseFinger, in_.mouseX, in_.mouseY);
            router().hover(in_.mouseX, in_.mouseY);
        }
        desk_.look(captured ? in_.mouseDx : 0, captured ? in_.mouseDy : 0, 0, 0);
    }

    // The game asks for a locked cursor while it is played; a desktop browser grants one on
    // the next click (it never locks without one), a phone has none to lock.
    void followCursorWish() {
        const bool wanted = eng_.controls().cursorLock() == engine::CursorLock::Locked;
        if (!wanted && pointerLocked_) emscripten_exit_pointerlock();
        wantLock_ = wanted;
    }

    void syncStoreAfterWrites() {
        const auto* store = dynamic_cast<const engine::SqliteStore*>(&eng_.store());
        if (!store || store->savedTransactions() == syncedTransactions_) return;
        syncedTransactions_ = store->savedTransactions();
        fps_sync_store();
    }

    void report(double workMs) {
        ++frames_;
        workMs_ += workMs;
        if (eng_.scene().name() != scene_) {
            scene_ = eng_.scene().name();
            fps_tell_page("scene", scene_.c_str());
        }
        // Twice a second: the scene, the frames drawn and the work a frame took on average.
        if (frames_ % 30 != 0) return;
        char line[96];
        std::snprintf(line, sizeof line, "%lld %.3f %dx%d", frames_, workMs_ / 30.0, canvas_->width(),
                      canvas_->height());
        fps_tell_page("frames", line);
        workMs_ = 0;
    }

    void listen();

    engine::Engine eng_;
    LoopBody body_{eng_};
    std::unique_ptr<SceneServices> services_;
    std::unique_ptr<render::WebCanvas> canvas_;
    DesktopControls desk_{eng_.controls()};
    TouchFingers touches_{eng_.system<engine::PointerRouter>()};
    WindowFocus focus_;
    bool firing_ = false;
    double last_ = 0;
    double accumulated_ = 0;
    long long frames_ = 0;
    double workMs_ = 0;
    std::string scene_;
    std::uint64_t syncedTransactions_ = 0;

public:
    bool wantLock_ = false;
    double pixelRatio() const { return canvas_ ? canvas_->pixelRatio() : 1; }

    // What a driver of the page reads: the pressable widgets named `name` where they show, in
    // CSS pixels ("x y current" a line; current: the level map's mark is on it), and every
    // saved key as one JSON object.
    std::string widgets(const std::string& name) {
        const engine::UiLayout layout = engine::layoutUi(eng_.scene(), canvas_->width(), canvas_->height());
        std::string out;
        const double ratio = pixelRatio();
        for (const engine::UiNode* n : engine::shownWidgetsNamed(layout, name)) {
            const engine::PixelRect r = n->visible();
            if (r.empty()) continue;
            const engine::Transform* mark = n->object->transform().find("Current");
            char line[96];
            std::snprintf(line, sizeof line, "%.1f %.1f %d\n", r.centreX() / ratio, r.centreY() / ratio,
                          mark && mark->object().activeInHierarchy() ? 1 : 0);
            out += line;
        }
        return out;
    }
    // A published field of the first live component of a type ("genericShooter.currentammo"),
    // and where that component's object stands ("x y z"); empty when there is none.
    std::string field(const std::string& what) {
        const auto dot = what.find('.');
        if (dot == std::string::npos) return {};
        engine::Component* c = eng_.scene().findComponentByType(what.substr(0, dot));
        const std::optional<engine::Field> f = c ? c->fields().find(what.substr(dot + 1)) : std::nullopt;
        return f ? f->get() : std::string();
    }
    std::string position(const std::string& type) {
        engine::Component* c = eng_.scene().findComponentByType(type);
        if (!c) return {};
        const engine::Vec3 p = c->object().transform().position();
        char line[96];
        std::snprintf(line, sizeof line, "%.3f %.3f %.3f", p.x, p.y, p.z);
        return line;
    }
    std::string storeJson() {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& e : eng_.store().entries()) {
            switch (e.kind) {
                case engine::StoreKind::Int: j[e.key] = e.i; break;
                case engine::StoreKind::Float: j[e.key] = e.f; break;
                case engine::StoreKind::String: j[e.key] = e.s; break;
            }
        }
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

WebGame* game = nullptr;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* g = static_cast<WebGame*>(data);
    using Phase = render::WindowInput::FingerPhase;
    const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Down
                        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Move
                                                             : Phase::Up;
    const double ratio = g->pixelRatio();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        g->in_.fingers.push_back(
            {t.identifier, phase, static_cast<float>(t.targetX * ratio), static_cast<float>(t.targetY * ratio)});
    }
    // Handled here: the browser makes no mouse events, scrolls or zooms of its own from them.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* g = static_cast<WebGame*>(data);
    const double ratio = g->pixelRatio();
    const auto x = static_cast<float>(e->targetX * ratio), y = static_cast<float>(e->targetY * ratio);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        g->in_.mouseDx += static_cast<float>(e->movementX);
        g->in_.mouseDy += static_cast<float>(e->movementY);
        g->in_.mouseMoved = true;
        g->in_.mouseX = x;
        g->in_.mouseY = y;
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        g->in_.mouseLeft = true;
        return EM_TRUE;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // The browser numbers the buttons 0 left, 1 middle, 2 right.
    g->in_.clicks.push_back({e->button + 1, down, x, y});
    if (down && g->wantLock_ && !g->pointerLocked_) emscripten_request_pointerlock(kCanvas, EM_FALSE);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto* g = static_cast<WebGame*>(data);
    const std::string name = keyNameForCode(e->code);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat && !name.empty()) g->in_.keys.push_back({name, true});
    if (type == EMSCRIPTEN_EVENT_KEYUP && !name.empty()) g->in_.keys.push_back({name, false});
    // A printable key is typed text too (its `key` is the character it makes).
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->ctrlKey && !e->metaKey && std::string(e->key).size() >= 1 &&
        std::string(e->key).size() <= 4 && static_cast<unsigned char>(e->key[0]) >= 0x20 &&
        (std::string(e->key).size() == 1 || static_cast<unsigned char>(e->key[0]) >= 0x80))
        g->in_.text += e->key;
    // The page keeps Tab, the arrows and the space from moving its focus or scrolling.
    return name.empty() ? EM_FALSE : EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    render::WindowInput change;
    change.minimised = e->hidden != 0;
    change.restored = e->hidden == 0;
    static_cast<WebGame*>(data)->applyFocus(change);
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
    static_cast<WebGame*>(data)->in_.resized = true;
    return EM_FALSE;
}

EM_BOOL onOrientation(int, const EmscriptenOrientationChangeEvent*, void* data) {
    static_cast<WebGame*>(data)->in_.resized = true;
    return EM_FALSE;
}

EM_BOOL onPointerLock(int, const EmscriptenPointerlockChangeEvent* e, void* data) {
    static_cast<WebGame*>(data)->pointerLocked_ = e->isActive != 0;
    return EM_FALSE;
}

EM_BOOL onBlur(int type, const EmscriptenFocusEvent*, void* data) {
    render::WindowInput change;
    change.focusLost = type == EMSCRIPTEN_EVENT_BLUR;
    change.focusGained = type == EMSCRIPTEN_EVENT_FOCUS;
    static_cast<WebGame*>(data)->applyFocus(change);
    return EM_FALSE;
}

void WebGame::listen() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    emscripten_set_orientationchange_callback(this, EM_FALSE, onOrientation);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, onPointerLock);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
}

void oneFrame(void* data) { static_cast<WebGame*>(data)->frame(); }

}  // namespace

void prepareWeb() { fps_mount_store(kWebStoreFolder); }

}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE void fps_web_store_ready() { fps_tell_page("ready", "1"); }

// The page's tap-to-start: within it the browser lets sound and full screen begin.
EMSCRIPTEN_KEEPALIVE void fps_web_start() {
    if (app::game) return;
    app::game = new app::WebGame;  // lives as long as the page
    if (!app::game->start()) return;
    // 0: at the display's own rate (the page's animation frames).
    emscripten_set_main_loop_arg(app::oneFrame, app::game, 0, EM_FALSE);
}

// For a driver of the page (the browser test); the text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* fps_web_widgets(const char* name) {
    static std::string text;
    text = app::game ? app::game->widgets(name) : std::string();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* fps_web_field(const char* what) {
    static std::string text;
    text = app::game ? app::game->field(what) : std::string();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* fps_web_position(const char* type) {
    static std::string text;
    text = app::game ? app::game->position(type) : std::string();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* fps_web_store() {
    static std::string text;
    text = app::game ? app::game->storeJson() : std::string("{}");
    return text.c_str();
}

}  // extern "C"
