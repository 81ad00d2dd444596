// A game controller's way through the menus: one shown widget has the focus (it looks hovered),
// a direction moves the focus to the nearest widget that way, and a press presses the focused
// widget at its centre through the pointer router, as a finger would. The widgets it offers
// are those the hit test would reach at their centre (buttons, sliders, drop-downs, text
// inputs), so nothing under an overlay gets the focus.
#pragma once
#include <vector>

#include "engine/loop/enginesystem.h"
#include "engine/objects/ref.h"
#include "engine/ui/uilayout.h"

namespace engine {

enum class FocusMove { Left, Right, Up, Down };

class FocusNavigator : public EngineSystem {
public:
    // The pointer router's finger that the presses use (the mouse is 0, the input script's
    // fingers 0 to 9, the window's touches above this one).
    static constexpr int kFinger = 10;

    explicit FocusNavigator(Engine& engine) : engine_(engine) {}

    // The widgets that can take the focus now, in drawing order.
    std::vector<UiNode> candidates() const;
    // Moves the focus the nearest step `dir` (or to the first widget when the focus is on
    // nothing that can still take it); it stays put when nothing lies that way. Returns the
    // focused object, null when no widget is shown.
    SceneObject* move(FocusMove dir);
    SceneObject* focused() const { return focused_.get(); }
    // A finger down and up at the focused widget's centre; false when nothing has the focus.
    bool press();
    // The focus leaves its widget (the mouse or a finger took over).
    void clear();

private:
    void setFocus(SceneObject* o);

    Engine& engine_;
    Ref<SceneObject> focused_;
};

}  // namespace engine
