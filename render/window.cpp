#include "render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

namespace render {

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("SDL video does not start: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || !std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) {
        why = std::string("no display (SDL video driver: ") + (driver ? driver : "none") + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        why = std::string("the window could not be made: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        why = std::string("no GL 3.3 core context for the window: ") + SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window);
    win->window_ = w;
    win->context_ = ctx;
    // Adaptive sync first, then plain vsync; without either the front-end's cap holds the rate.
    win->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    win->renderer_ = Renderer::create(why);
    if (!win->renderer_) return nullptr;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    win->description_ = std::string(driver) + ", " + (renderer ? renderer : "?");
    // SDL starts with text input on; it is on only while a text input has the focus.
    SDL_StopTextInput();
    return win;
}

Window::~Window() {
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowInput Window::poll(int waitMs) {
    WindowInput in;
    SDL_Event e;
    bool any = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    int dw = 0, dh = 0, ww = 0, wh = 0;
    drawableSize(dw, dh);
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    while (any) {
        switch (e.type) {
            case SDL_QUIT: in.quit = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: in.resized = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: in.focusLost = true; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: in.focusGained = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED: in.minimised = true; break;
                    case SDL_WINDOWEVENT_RESTORED: in.restored = true; break;
                    case SDL_WINDOWEVENT_LEAVE: in.mouseLeft = true; break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!e.key.repeat) in.keys.push_back({SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                in.clicks.push_back({e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                                     static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy});
                break;
            case SDL_TEXTINPUT: in.text += e.text.text; break;
            case SDL_MOUSEMOTION:
                in.mouseDx += static_cast<float>(e.motion.xrel);
                in.mouseDy += static_cast<float>(e.motion.yrel);
                in.mouseMoved = true;
                in.mouseX = static_cast<float>(e.motion.x) * sx;
                in.mouseY = static_cast<float>(e.motion.y) * sy;
                break;
            default: break;
        }
        any = SDL_PollEvent(&e) != 0;
    }
    return in;
}

void Window::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
}

void Window::draw(const engine::Scene& scene, double now) {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
    int w = 0, h = 0;
    drawableSize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_->draw(scene, w, h, now);
}

bool Window::read(engine::ScreenFrame& out) {
    int w = 0, h = 0;
    drawableSize(w, h);
    if (w <= 0 || h <= 0) return false;
    auto row = static_cast<size_t>(w) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(h));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    out.width = w;
    out.height = h;
    out.rgb.resize(bottomUp.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.rgb[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(h - 1 - y) * row], row);
    return true;
}

void Window::setCursor(bool locked, bool visible) {
    if (locked != cursorLocked_) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    if (visible != cursorVisible_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    cursorLocked_ = locked;
    cursorVisible_ = visible;
}

void Window::setTextInput(bool on) {
    if (on == textInput_) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
    textInput_ = on;
}

void Window::present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

}  // namespace render
