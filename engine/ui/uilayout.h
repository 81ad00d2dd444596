// Where the UI sits on a screen of width x height pixels, the same with and without a window:
// canvases by sorting order, their objects in hierarchy order (a later one draws on top).
// Rectangle transforms are laid out by their anchors on a canvas as wide and as high as the
// screen, in canvas units: the canvas keeps its reference size's scale halfway between
// matching the width and matching the height, so a wider screen gives the anchored widgets
// more room instead of stretching them. An open drop-down's option list is laid out last, over
// everything. The renderer draws this layout and the hit test presses it.
#pragma once
#include <vector>

#include "engine/objects/scene.h"
#include "engine/ui/recttransform.h"

namespace engine {

class Dropdown;

// Pixels, origin at the top left of the screen.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    float centreX() const { return x + width / 2; }
    float centreY() const { return y + height / 2; }
    // The part of this rectangle inside `other` (empty when they do not meet).
    PixelRect intersect(const PixelRect& other) const;
};

// Canvas units -> pixels for a canvas of `reference` size on a width x height screen.
float canvasScale(Vec2 reference, int width, int height);
// Where a rectangle transform sits inside `parent` (canvas units, y up).
Rect layoutRect(const RectTransform& rt, const Rect& parent);

// One shown UI object.
struct UiNode {
    SceneObject* object = nullptr;
    PixelRect rect;       // where it is laid out
    PixelRect clip;       // the part of the screen its scroll strips let it show (and be pressed) in
    float scale = 1;      // pixels per canvas unit of its canvas
    bool canvas = false;  // the canvas object itself, which covers the whole screen
    // What of it can be seen and pressed.
    PixelRect visible() const { return rect.intersect(clip); }
};

// The option list of an open drop-down: one row per option, as high as the drop-down, below
// it (above when it does not fit below; rows shrink when the list would not fit the screen).
struct UiOptionList {
    Dropdown* dropdown = nullptr;
    PixelRect rect;
    std::vector<PixelRect> rows;
    float scale = 1;
};

struct UiLayout {
    int width = 0, height = 0;
    std::vector<UiNode> nodes;              // drawing order
    std::vector<UiOptionList> optionLists;  // drawn after every node
};

UiLayout layoutUi(const Scene& scene, int width, int height);

}  // namespace engine
