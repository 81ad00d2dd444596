// Where the fingers of one running game go. The window and the input script both feed it:
// finger ID down / move / up at pixel (x, y) of the screen. A finger that lands on a widget
// grabs it for as long as it is down (the widget looks pressed; pointer pads hear down, move
// and up; a slider follows it along its track; a scroll strip scrolls); a button is clicked
// when the finger lifts over the same widget. A finger that lands on no UI goes to the
// controls as a touch (the turntable, looking round). Drop-downs open their option list;
// text inputs take the focus and then the typed text. The mouse marks the widget under it
// hovered.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/loop/enginesystem.h"
#include "engine/objects/ref.h"
#include "engine/ui/hittest.h"

namespace engine {

class Dropdown;
class InputField;

// One press of the screen or key of text as it reached the router, for a recording.
struct PointerInput {
    enum class Kind { Down, Move, Up, Text, Backspace, Enter };
    Kind kind = Kind::Down;
    int id = 0;
    float x = 0, y = 0;
    std::string text;
};

class PointerRouter : public EngineSystem {
public:
    // How far (canvas units) a finger on a button inside a scroll strip moves before the strip
    // takes the finger and scrolls instead: the button is then not clicked.
    static constexpr float kScrollSlop = 20;

    explicit PointerRouter(Engine& engine) : engine_(engine) {}
    // The running engine's, made on first use.
    static PointerRouter& current();

    // The screen the pixels are on; nothing is reached while it has no size.
    void setScreen(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // True when the finger landed on the UI (a widget, an overlay, an option list), false when
    // it went to the controls as a touch. A finger already down is lifted first.
    bool fingerDown(int id, float x, float y);
    void fingerMove(int id, float x, float y);
    void fingerUp(int id, float x, float y);
    bool fingerIsDown(int id) const { return fingers_.count(id) != 0; }
    // The finger is held by the UI, not by the controls.
    bool fingerOnUi(int id) const;

    // The mouse pointer is at (x, y) / has left the screen.
    void hover(float x, float y);
    void hoverNone();

    // Keyboard text for the focused text input (within its character limit).
    void typeText(const std::string& utf8);
    // Removes the last character of the focused input.
    void backspace();
    // Ends the edit of the focused input, which loses the focus.
    void enter();
    InputField* focused() const { return focused_.get(); }

    // Hears every finger and key of text given to the router from outside (not the ones it
    // makes itself, as when a finger that is already down is lifted first).
    void setListener(std::function<void(const PointerInput&)> listener) { listener_ = std::move(listener); }
    // True while the router handles a finger or a key: what widgets do then is its doing.
    bool dispatching() const { return depth_ > 0; }

private:
    enum class Grab { Touch, Widget, Option, Taken };
    struct Finger {
        Grab grab = Grab::Taken;
        Ref<SceneObject> object;
        Ref<Dropdown> list;
        int option = -1;
        PixelRect rect;
        float scale = 1;
        float startX = 0, startY = 0, x = 0, y = 0;
    };

    UiLayout layout() const;
    void grab(Finger& f, SceneObject& o);
    void drag(Finger& f, float x, float y, float dx, float dy);
    void release(int id, Finger& f, float x, float y);
    void focus(InputField* field);
    bool closeOptionLists(const UiLayout& layout);
    void setHovered(SceneObject* o);

    // Tells the listener of an outside input and counts the router as busy until it is handled.
    class Handling {
    public:
        Handling(PointerRouter& r, const PointerInput& in) : r_(r) {
            if (r_.depth_++ == 0 && r_.listener_) r_.listener_(in);
        }
        ~Handling() { --r_.depth_; }
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;

    private:
        PointerRouter& r_;
    };

    Engine& engine_;
    std::function<void(const PointerInput&)> listener_;
    int depth_ = 0;
    int width_ = 0, height_ = 0;
    std::map<int, Finger> fingers_;
    Ref<InputField> focused_;
    Ref<SceneObject> hovered_;
};

}  // namespace engine
