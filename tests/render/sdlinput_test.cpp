/*
 * Builds SDL events by hand, runs them through `translateEvent` and checks what is gathered in a
 * WindowInput. Results add up in the WindowInput they are given, so a test can feed several events
 * into one and then check their count, order and final state. One scale of two pixels per point is
 * shared throughout, which makes a position left unscaled show up as half the expected number. The
 * last test sends its events through SDL's real queue instead of calling the translator directly.
 */
#include "render/sdlinput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <iterator>
#include <vector>

using render::EventScale;
using render::translateEvent;
using render::WindowInput;

namespace {

// A window of 640 x 360 points drawn on 1280 x 720 pixels.
constexpr EventScale kScale{2, 2, 1280, 720};

// Starts from an empty WindowInput each time, so whatever it holds came from this one event.
WindowInput translated(const SDL_Event& e) {
    WindowInput in;
    translateEvent(e, kScale, in);
    return in;
}

// SDL marks the repeats of a held key as further key-down events with `repeat` set, so `down`
// alone cannot tell them from a first press.
SDL_Event key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// `which` names the mouse: SDL uses SDL_TOUCH_MOUSEID for the mouse events it makes from touches.
// x and y are in window points, as SDL reports them, not in pixels.
SDL_Event mouseButton(Uint32 which, Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y are the position in the window, dx and dy the movement since the last motion event.
SDL_Event mouseMotion(Uint32 which, int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event padButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// `v` is SDL's raw signed 16-bit reading, -32768 to 32767; triggers use only the half from 0 up.
SDL_Event padAxis(SDL_GameControllerAxis a, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = v;
    return e;
}

// SDL gives `which` two meanings: a device index when a controller is added, an instance id when
// one is removed.
SDL_Event padDevice(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

TEST(SdlInput, KeysAreReportedByNameOnceEachWay) {
    const struct {
        SDL_Event e;
        const char* name;  // null: nothing reported
        bool down;
    } cases[] = {
        {key(SDLK_w, true), "W", true},
        {key(SDLK_SPACE, false), "Space", false},
        {key(SDLK_LSHIFT, true), "Left Shift", true},
        {key(SDLK_ESCAPE, true), "Escape", true},
        {key(SDLK_w, true, true), nullptr, true},  // a held key's repeats
    };
    for (const auto& c : cases) {
        const WindowInput in = translated(c.e);
        // For a repeat the list must stay empty, and the checks below would index into it, so the
        // case ends here.
        if (!c.name) {
            EXPECT_TRUE(in.keys.empty());
            continue;
        }
        ASSERT_EQ(in.keys.size(), 1u) << c.name;
        EXPECT_EQ(in.keys[0].name, c.name);
        EXPECT_EQ(in.keys[0].down, c.down) << c.name;
    }
}

TEST(SdlInput, TheMouseIsInDrawablePixelsAndTheMouseSdlMakesUpFromATouchIsLeftOut) {
    WindowInput in;
    translateEvent(mouseButton(0, SDL_BUTTON_LEFT, true, 100, 50), kScale, in);
    translateEvent(mouseMotion(0, 110, 60, 10, 10), kScale, in);
    translateEvent(mouseButton(SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, true, 300, 300), kScale, in);
    translateEvent(mouseMotion(SDL_TOUCH_MOUSEID, 320, 320, 20, 20), kScale, in);
    translateEvent(mouseButton(0, SDL_BUTTON_RIGHT, false, 110, 60), kScale, in);
    // Three button events went in; the one marked as coming from a touch must not be counted.
    ASSERT_EQ(in.clicks.size(), 2u);
    EXPECT_EQ(in.clicks[0].button, 1);
    EXPECT_TRUE(in.clicks[0].down);
    EXPECT_EQ(in.clicks[0].x, 200);
    EXPECT_EQ(in.clicks[0].y, 100);
    EXPECT_EQ(in.clicks[1].button, 3);
    EXPECT_FALSE(in.clicks[1].down);
    // Movement is kept in window points, so it stays 10 and is not doubled, whereas the position
    // below is scaled: 110 x 2 = 220. Had the touch's motion been taken, this would read 30.
    EXPECT_EQ(in.mouseDx, 10) << "the touch's motion is not the mouse's";
    EXPECT_EQ(in.mouseX, 220);
    EXPECT_EQ(in.mouseY, 120);
}

TEST(SdlInput, FingersComeAsFractionsOfTheScreenAndLeaveInPixelsWithTheirOwnIds) {
    WindowInput in;
    translateEvent(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), kScale, in);
    translateEvent(finger(SDL_FINGERDOWN, 9, 0.75f, 0.25f), kScale, in);
    translateEvent(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), kScale, in);
    translateEvent(finger(SDL_FINGERUP, 9, 1.5f, -0.5f), kScale, in);  // off the screen's edge
    using P = WindowInput::FingerPhase;
    // Fractions times the drawable size: 0.25 x 1280 = 320 and 0.5 x 720 = 360. The last event
    // lies outside the window, so 1.5 is held at 1280 and -0.5 at 0. The two fingers' events stay
    // interleaved in the order they came.
    const WindowInput::Finger expected[] = {{7, P::Down, 320, 360},
                                            {9, P::Down, 960, 180},
                                            {7, P::Move, 640, 360},
                                            {9, P::Up, 1280, 0}};
    ASSERT_EQ(in.fingers.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(in.fingers[i].id, expected[i].id) << i;
        EXPECT_EQ(in.fingers[i].phase, expected[i].phase) << i;
        EXPECT_EQ(in.fingers[i].x, expected[i].x) << i;
        EXPECT_EQ(in.fingers[i].y, expected[i].y) << i;
    }
    // A touch is reported as a finger only; if it also made a click, one press would count twice.
    EXPECT_TRUE(in.clicks.empty());
}

TEST(SdlInput, ControllerButtonsAndAxesComeBySdlsNamesAndPlugsAreReported) {
    WindowInput in;
    translateEvent(padButton(SDL_CONTROLLER_BUTTON_A, true), kScale, in);
    translateEvent(padButton(SDL_CONTROLLER_BUTTON_START, false), kScale, in);
    translateEvent(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true), kScale, in);
    translateEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768), kScale, in);
    translateEvent(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 16384), kScale, in);
    translateEvent(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), kScale, in);
    translateEvent(padDevice(SDL_CONTROLLERDEVICEADDED, 0), kScale, in);
    translateEvent(padDevice(SDL_CONTROLLERDEVICEREMOVED, 4), kScale, in);
    ASSERT_EQ(in.padButtons.size(), 3u);
    EXPECT_EQ(in.padButtons[0].name, "a");
    EXPECT_TRUE(in.padButtons[0].down);
    EXPECT_EQ(in.padButtons[1].name, "start");
    EXPECT_FALSE(in.padButtons[1].down);
    EXPECT_EQ(in.padButtons[2].name, "dpup");
    ASSERT_EQ(in.padAxes.size(), 3u);
    EXPECT_EQ(in.padAxes[0].name, "lefty");
    // Both ends must come out exact although the raw range is lopsided: dividing by 32767 alone
    // would give slightly less than -1 here, and dividing by 32768 alone slightly less than 1 for
    // the full trigger below.
    EXPECT_EQ(in.padAxes[0].value, -1);
    EXPECT_EQ(in.padAxes[1].name, "rightx");
    // The tolerance covers either divisor: 16384 / 32767 is about 0.500015.
    EXPECT_NEAR(in.padAxes[1].value, 0.5f, 1e-4f);
    EXPECT_EQ(in.padAxes[2].name, "righttrigger");
    EXPECT_EQ(in.padAxes[2].value, 1);
    EXPECT_EQ(in.padsAdded, std::vector<int>{0});
    EXPECT_EQ(in.padsRemoved, std::vector<int>{4});
}

// Events pushed into SDL's own queue (its dummy video driver, no display) come out the same.
TEST(SdlInput, EventsPushedIntoSdlsQueueAreTranslatedAsTheyCame) {
    // The hint has to be set before the video driver is chosen, or it has no effect on it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "SDL events do not start: " << SDL_GetError();
    // Drops whatever is already waiting, so the exact counts below see only the three events
    // pushed here.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event pushed[] = {key(SDLK_r, true), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
                          padButton(SDL_CONTROLLER_BUTTON_B, true)};
    // SDL_PushEvent copies the event and returns 1 on success; 0 means a filter dropped it and a
    // negative number is an error.
    for (SDL_Event& e : pushed) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    WindowInput in;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translateEvent(e, kScale, in);
    // Shut down before the assertions, because a failing ASSERT returns at once and would leave
    // the subsystem running for later tests.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ASSERT_EQ(in.keys.size(), 1u);
    EXPECT_EQ(in.keys[0].name, "R");
    ASSERT_EQ(in.fingers.size(), 1u);
    EXPECT_EQ(in.fingers[0].x, 640);
    ASSERT_EQ(in.padButtons.size(), 1u);
    EXPECT_EQ(in.padButtons[0].name, "b");
}

}  // namespace
