// The desktop window: SDL2 with a GL 3.3 core context, drawn by the renderer.
// It reports what happened to it (close, resize, focus, minimise) and the raw
// keyboard and mouse; the front-end decides what they mean to the game.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/screencapture.h"
#include "engine/objects/scene.h"
#include "render/renderer.h"

namespace render {

struct WindowInput {
    struct Key {
        std::string name;  // as SDL names keys: "W", "Space", "Left Shift", "Escape"
        bool down;
    };
    struct Click {
        int button;  // 1 left, 2 middle, 3 right
        bool down;
        float x, y;  // pixels of the drawable, origin top left
    };
    bool quit = false;
    bool resized = false;
    bool focusLost = false;
    bool focusGained = false;
    bool minimised = false;
    bool restored = false;
    std::vector<Key> keys;
    std::vector<Click> clicks;
    float mouseDx = 0, mouseDy = 0;
    bool mouseMoved = false;
    float mouseX = 0, mouseY = 0;  // where the pointer ended, pixels of the drawable
    bool mouseLeft = false;        // the pointer left the window
    std::string text;              // typed text (UTF-8), while text input is on
};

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

private:
    Window() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool vsync_ = false;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    bool textInput_ = false;
    std::string description_;
};

}  // namespace render
