// What a press at a point of the screen reaches. Widgets that take presses are buttons,
// sliders, drop-downs, text inputs, scroll strips and pointer pads (objects with
// PointerEvents), while usable; a shown ModalOverlay takes every press inside its rectangle,
// whether or not one of its widgets is under the point. Plain images, texts and containers
// take none. Only the topmost is reached (a later one in the layout's drawing order), and an
// open drop-down's option list lies over everything. Window clicks, the input script and the
// autopilot all press through here.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/uilayout.h"

namespace engine {

struct UiHit {
    // The widget or overlay reached; null when the press reaches no UI.
    SceneObject* object = nullptr;
    PixelRect rect;        // its visible rectangle
    bool overlay = false;  // an overlay took the press where none of its widgets is
    // A row of an open option list: the drop-down and the option's index.
    Dropdown* list = nullptr;
    int option = -1;
    explicit operator bool() const { return object != nullptr || list != nullptr; }
};

// The object carries a widget that takes presses while usable (whatever it is now).
bool isWidget(const SceneObject& o);
// It takes presses now: a usable widget on a shown object.
bool takesPresses(const SceneObject& o);
bool isOverlay(const SceneObject& o);

UiHit hitTest(const UiLayout& layout, float x, float y);
UiHit hitTest(const Scene& scene, int width, int height, float x, float y);

// The shown widgets of that name (active, laid out, some of them visible), topmost last.
std::vector<const UiNode*> shownWidgetsNamed(const UiLayout& layout, const std::string& name);
// The nodes point into the layout: it must outlive them.
std::vector<const UiNode*> shownWidgetsNamed(UiLayout&& layout, const std::string& name) = delete;

}  // namespace engine
