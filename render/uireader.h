// Reads the scene's canvases into one list of UI items in drawing order:
// canvases by sorting order, widgets in hierarchy order. Layout follows the
// rectangle transforms' anchors on a canvas as wide and as high as the
// picture, in canvas units: the canvas keeps its reference size's scale
// halfway between matching the width and matching the height, so a wider
// picture gives the anchored widgets more room instead of stretching them.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/scene.h"
#include "engine/ui/colour.h"
#include "engine/ui/recttransform.h"

namespace render {

// Pixels, origin at the top left of the picture.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

struct TextSpan {
    std::string text;
    engine::Colour colour;
};

struct UiItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    PixelRect rect;
    PixelRect clip;
    engine::Colour colour;        // quads
    std::vector<TextSpan> spans;  // texts
    float pixelSize = 24;         // texts: font size in pixels
    // The object whose widget this is drawn for (null for the canvas's own).
    const engine::SceneObject* source = nullptr;
};

struct UiList {
    std::vector<UiItem> items;
};

// Canvas units -> pixels for a canvas of `reference` size on a width x height picture.
float canvasScale(engine::Vec2 reference, int width, int height);
// Where a rectangle transform sits inside `parent` (canvas units, y up).
engine::Rect layoutRect(const engine::RectTransform& rt, const engine::Rect& parent);
// Splits "<color=red>LOSING</color>" mark-up into coloured spans; other tags
// (<b>, <i>, <size=..>) are dropped, unknown text in angle brackets is kept.
std::vector<TextSpan> parseMarkup(const std::string& text, engine::Colour base);

UiList readUi(const engine::Scene& scene, int width, int height);

// The widget a finger at (x, y) pixels would reach: the last drawn object
// under the point (inside its strip's clip) that has a usable button,
// slider, drop-down, text input or pointer events. Null when none.
struct WidgetHit {
    engine::SceneObject* object = nullptr;
    PixelRect rect;
};
WidgetHit widgetAt(const engine::Scene& scene, int width, int height, float x, float y);

}  // namespace render
