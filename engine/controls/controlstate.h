// The virtual controls of one running game: named axes and buttons, the Escape key, touches
// and the cursor flags. Sources (the scripted source it owns, device maps, on-screen controls,
// the autopilot) submit changes at any time; the engine calls beginFrame once at the start of
// every frame, so every component reads the same values for the whole frame.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls/scriptedcontrols.h"
#include "engine/controls/touch.h"

namespace engine {

// The Escape key is read through the button of this name, so any source can press it.
inline constexpr std::string_view kEscapeButton = "Escape";

enum class CursorLock { None, Locked, Confined };

class ControlState {
public:
    static constexpr CursorLock kDefaultCursorLock = CursorLock::None;
    static constexpr bool kDefaultCursorVisible = true;

    ControlState() = default;
    // The owned scripted source points back at this state.
    ControlState(const ControlState&) = delete;
    ControlState& operator=(const ControlState&) = delete;

    // Applies what was submitted since the last call, works out this frame's edges and moves
    // the smoothed axes toward their raw values. `unscaledDt` is real frame time: controls keep
    // answering while the game is frozen by a time scale of 0.
    void beginFrame(float unscaledDt);

    // Reads. Names never seen read 0 / false.
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    bool escapeDown() const { return buttonDown(kEscapeButton); }
    bool escapeHeld() const { return button(kEscapeButton); }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order they began; an index out of range reads as an empty touch (id -1).
    Touch touch(int index) const;

    // How fast axis(name) follows the raw value, in units per second. Axes follow instantly
    // unless given a rate; a rate <= 0 makes the axis instant again.
    void setAxisRate(std::string_view name, float unitsPerSecond);

    // The game sets these; the window front-end applies them to the real cursor.
    CursorLock cursorLock() const { return cursorLock_; }
    void setCursorLock(CursorLock lock) { cursorLock_ = lock; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    ScriptedControls& scripted() { return scripted_; }

    // Source side: queued until the next beginFrame, applied in submission order. A press
    // and release of a button in one frame still shows as held and down in that frame and as
    // released in the next; the same holds for a touch that begins and ends in one frame.
    void submitButton(std::string_view name, bool held);
    void submitAxis(std::string_view name, float value);
    // Hears every button and axis change a source submits, as it is submitted (a recording).
    void setSubmitListener(std::function<void(std::string_view name, bool isAxis, float value)> listener) {
        submitListener_ = std::move(listener);
    }
    void submitTouchBegin(int id, float x, float y);
    void submitTouchMove(int id, float x, float y);
    void submitTouchEnd(int id);

private:
    struct Button {
        bool held = false, down = false, up = false;
        bool releaseNextFrame = false;
    };
    struct Axis {
        float raw = 0, smoothed = 0;
        float rate = 0;  // <= 0: instant
    };
    struct ActiveTouch {
        Touch touch;
        float frameStartX = 0, frameStartY = 0;
        bool beganThisFrame = false, endNextFrame = false;
    };
    struct ButtonEvent {
        std::string name;
        bool held;
    };
    struct AxisEvent {
        std::string name;
        float value;
    };
    enum class TouchEventKind { Begin, Move, End };
    struct TouchEvent {
        TouchEventKind kind;
        int id;
        float x, y;
    };

    void applyButtons();
    void applyAxes(float unscaledDt);
    void applyTouches();
    void applyTouchEvent(const TouchEvent& event);
    ActiveTouch* findTouch(int id);

    std::map<std::string, Button, std::less<>> buttons_;
    std::map<std::string, Axis, std::less<>> axes_;
    std::vector<ActiveTouch> touches_;

    std::vector<ButtonEvent> buttonEvents_;
    std::vector<AxisEvent> axisEvents_;
    std::vector<TouchEvent> touchEvents_;

    std::function<void(std::string_view, bool, float)> submitListener_;
    CursorLock cursorLock_ = kDefaultCursorLock;
    bool cursorVisible_ = kDefaultCursorVisible;
    ScriptedControls scripted_{*this};
};

}  // namespace engine
