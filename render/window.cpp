/*
 * Owns an SDL window and its GL context, gathers SDL events into a WindowInput, draws scenes into
 * the back buffer and keeps the open controllers. A frame goes draw, then read if a copy is
 * wanted, then present, because read takes the back buffer that present swaps away. poll
 * translates the waiting events first and then opens or closes controllers, which updates pads_
 * for rumble and padLog_ for takePadLog.
 */
#include "render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <utility>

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
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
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
    // Up to here each failure undoes the earlier steps by hand. From here the Window owns them, so
    // a plain return of null cleans up through the destructor.
    std::unique_ptr<Window> win(new Window);
    win->window_ = w;
    win->context_ = ctx;
    // Adaptive sync first, then plain vsync; without either the front-end's cap holds the rate.
    win->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    win->renderer_ = Renderer::create(why);
    if (!win->renderer_) return nullptr;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    win->description_ = std::string(driver) + ", " + (renderer ? renderer : "?");
    // Controllers are a second source of input; a window without them still runs.
    win->padsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // SDL starts with text input on; it is on only while a text input has the focus.
    SDL_StopTextInput();
    return win;
}

Window::~Window() {
    // Teardown runs from the dependent to what it depends on: controllers before their subsystem,
    // GL objects before the context, the context before the window, and video last.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    scaled_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowInput Window::poll(int waitMs) {
    WindowInput in;
    SDL_Event e;
    // Only the first event may block; the loop below then drains the rest of the queue without
    // waiting.
    bool any = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    EventScale scale;
    int ww = 0, wh = 0;
    drawableSize(scale.drawableWidth, scale.drawableHeight);
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
    // A drawable 2560 wide in a window 1280 points wide gives 2. A window of zero width keeps the
    // scale's default instead of dividing by zero.
    if (ww > 0) scale.pointsToPixelsX = static_cast<float>(scale.drawableWidth) / static_cast<float>(ww);
    if (wh > 0) scale.pointsToPixelsY = static_cast<float>(scale.drawableHeight) / static_cast<float>(wh);
    while (any) {
        translateEvent(e, scale, in);
        any = SDL_PollEvent(&e) != 0;
    }
    // Added controllers are named by device index, removed ones by instance id, which is the key
    // of pads_.
    for (int device : in.padsAdded) openPad(device);
    for (int instance : in.padsRemoved) closePad(instance);
    return in;
}

void Window::openPad(int device) {
    SDL_GameController* pad = SDL_GameControllerOpen(device);
    if (!pad) return;
    // Device indexes shift as controllers come and go; the instance id stays the same while the
    // controller is attached.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL reports a controller present at start once more as added; it opens the same one.
    if (pads_.count(id)) {
        // SDL counts how often a controller is opened, so this gives back the extra open and
        // leaves the stored one working.
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    padLog_.push_back(std::string("Controller connected: ") + (name ? name : "unnamed"));
}

void Window::closePad(int instance) {
    auto it = pads_.find(instance);
    // An id that was not opened here is ignored and leaves no line in the log.
    if (it == pads_.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    pads_.erase(it);
    padLog_.push_back("Controller disconnected");
}

// The exchange leaves an empty list behind, so each line is handed out once.
std::vector<std::string> Window::takePadLog() { return std::exchange(padLog_, {}); }

void Window::rumble(float strength, int milliseconds) {
    // Both motors get the same level: 0.5 becomes 32767 of 65535, and strengths outside 0 to 1 are
    // clamped first so the cast cannot overflow.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    for (auto& [id, pad] : pads_)
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad), level, level,
                                 static_cast<Uint32>(std::max(0, milliseconds)));
}

float Window::displayDpi() const {
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal > 0 ? diagonal : 0;
}

void Window::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
}

void Window::draw(const engine::Scene& scene, double now) {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
    int w = 0, h = 0;
    drawableSize(w, h);
    scaled_->draw(*renderer_, scene, w, h, renderScale_, now, 0);
}

bool Window::read(engine::ScreenFrame& out) {
    int w = 0, h = 0;
    drawableSize(w, h);
    if (w <= 0 || h <= 0) return false;
    auto row = static_cast<size_t>(w) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(h));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding: 5 pixels take 15 bytes, which GL's default alignment of 4
    // would stretch to 16, past what `row` allows for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    out.width = w;
    out.height = h;
    out.rgb.resize(bottomUp.size());
    // GL returns the bottom row first, so the rows are copied in reverse order.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.rgb[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(h - 1 - y) * row], row);
    return true;
}

void Window::setCursor(bool locked, bool visible) {
    // SDL is called just on a change, so the two fields must go on matching its state; they start
    // as SDL does, unlocked and visible.
    if (locked != cursorLocked_) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    if (visible != cursorVisible_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    cursorLocked_ = locked;
    cursorVisible_ = visible;
}

void Window::setTextInput(bool on) {
    // The field starts false, which agrees with the SDL_StopTextInput call in open.
    if (on == textInput_) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
    textInput_ = on;
}

void Window::present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

}  // namespace render
