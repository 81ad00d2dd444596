// The desktop window: SDL2 with a GL 3.3 core context, drawn by the renderer.
// It reports what happened to it (close, resize, focus, minimise) and the raw
// keyboard, mouse, fingers and game controllers; the front-end decides what they
// mean to the game.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/screencapture.h"
#include "engine/objects/scene.h"
#include "render/renderer.h"
#include "render/scaledtarget.h"
#include "render/sdlinput.h"

namespace render {

class Window {
public:
    // Null, with the reason in `why`, when no real window can be opened here
    // (no display, or only SDL's offscreen or dummy video driver).
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Events since the last call; waits up to `waitMs` for the first one.
    WindowInput poll(int waitMs = 0);
    void drawableSize(int& width, int& height) const;
    bool hasVsync() const { return vsync_; }
    const std::string& description() const { return description_; }

    void draw(const engine::Scene& scene, double now);
    // The frame just drawn, before it is shown.
    bool read(engine::ScreenFrame& out);
    void present();
    // The game's cursor wishes: a locked cursor is captured (relative mouse mode): it hides
    // and reports only motion.
    void setCursor(bool locked, bool visible);
    // Typed text is reported (and an on-screen keyboard shown where there is one) while on.
    void setTextInput(bool on);
    Renderer& renderer() { return *renderer_; }
    // The fraction of the drawable's width and height drawn before the picture is scaled up
    // to fill it (see ScaledTarget).
    void setRenderScale(float scale) { renderScale_ = scale; }
    // Shakes every attached controller that can rumble, `strength` from 0 to 1.
    void rumble(float strength, int milliseconds);
    int padCount() const { return static_cast<int>(pads_.size()); }
    // Lines saying which controllers came and went since the last call.
    std::vector<std::string> takePadLog();
    // The density of the display the window is on, in dots per inch; 0 when SDL does not know.
    float displayDpi() const;

private:
    Window() = default;
    // Controllers plugged in at start or while the game runs are opened when SDL reports
    // them, and closed when they are pulled out.
    void openPad(int device);
    void closePad(int instance);
    void* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool vsync_ = false;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    bool textInput_ = false;
    std::string description_;
    std::unique_ptr<ScaledTarget> scaled_ = std::make_unique<ScaledTarget>();
    float renderScale_ = 1;
    bool padsReady_ = false;
    std::map<int, void*> pads_;  // instance id -> SDL_GameController
    std::vector<std::string> padLog_;
};

}  // namespace render
