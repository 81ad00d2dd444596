/*
 * Translates one SDL event at a time into the plain fields of WindowInput. Everything is added to
 * what is already there: flags are set and not cleared, lists and text grow, and mouse motion sums
 * up, so one WindowInput can gather many events. Clearing it between frames is up to the caller.
 * Positions are converted to drawable pixels with the EventScale passed in, from window points for
 * the mouse and from fractions for fingers.
 */
#include "render/sdlinput.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_touch.h>

#include <algorithm>

namespace render {

namespace {

constexpr float kAxisRange = 32767.0f;

// Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, so the result is
// clamped.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / kAxisRange, -1.0f, 1.0f); }

void windowEvent(const SDL_WindowEvent& w, WindowInput& in) {
    switch (w.event) {
        // SDL sends this for size changes made by the program as well as by the user, unlike
        // SDL_WINDOWEVENT_RESIZED.
        case SDL_WINDOWEVENT_SIZE_CHANGED: in.resized = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: in.focusLost = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: in.focusGained = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: in.minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED: in.restored = true; break;
        case SDL_WINDOWEVENT_LEAVE: in.mouseLeft = true; break;
        default: break;
    }
}

void fingerEvent(const SDL_TouchFingerEvent& f, WindowInput::FingerPhase phase, const EventScale& s, WindowInput& in) {
    // SDL gives fingers as fractions of the window: 0.5 on a drawable 1920 wide is 960. Clamping
    // keeps a touch reported past the edge on the picture.
    const float x = std::clamp(f.x, 0.0f, 1.0f) * static_cast<float>(s.drawableWidth);
    const float y = std::clamp(f.y, 0.0f, 1.0f) * static_cast<float>(s.drawableHeight);
    in.fingers.push_back({static_cast<std::int64_t>(f.fingerId), phase, x, y});
}

}  // namespace

void translateEvent(const SDL_Event& e, const EventScale& s, WindowInput& in) {
    switch (e.type) {
        case SDL_QUIT: in.quit = true; break;
        case SDL_WINDOWEVENT: windowEvent(e.window, in); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key makes SDL repeat the down event; only the first counts as a press. The
            // name is copied into a std::string, as SDL's buffer may be reused by the next call.
            if (!e.key.repeat) in.keys.push_back({SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            in.clicks.push_back({e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                                 static_cast<float>(e.button.x) * s.pointsToPixelsX,
                                 static_cast<float>(e.button.y) * s.pointsToPixelsY});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Steps add up over several events, while the position below keeps only the latest
            // one. Steps stay in SDL's own units and are not scaled to pixels.
            in.mouseDx += static_cast<float>(e.motion.xrel);
            in.mouseDy += static_cast<float>(e.motion.yrel);
            in.mouseMoved = true;
            in.mouseX = static_cast<float>(e.motion.x) * s.pointsToPixelsX;
            in.mouseY = static_cast<float>(e.motion.y) * s.pointsToPixelsY;
            break;
        case SDL_TEXTINPUT: in.text += e.text.text; break;
        case SDL_FINGERDOWN: fingerEvent(e.tfinger, WindowInput::FingerPhase::Down, s, in); break;
        case SDL_FINGERMOTION: fingerEvent(e.tfinger, WindowInput::FingerPhase::Move, s, in); break;
        case SDL_FINGERUP: fingerEvent(e.tfinger, WindowInput::FingerPhase::Up, s, in); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL returns null for a button it has no name for, and such a button is dropped. Axes
            // are treated the same way below.
            if (const char* name =
                    SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                in.padButtons.push_back({name, e.type == SDL_CONTROLLERBUTTONDOWN});
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)))
                in.padAxes.push_back({name, axisValue(e.caxis.value)});
            break;
        // SDL uses one field for two kinds of number, a device index when added and an instance id
        // when removed, so values from the two lists must not be compared.
        case SDL_CONTROLLERDEVICEADDED: in.padsAdded.push_back(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: in.padsRemoved.push_back(e.cdevice.which); break;
        default: break;
    }
}

}  // namespace render
