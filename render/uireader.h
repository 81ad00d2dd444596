// Reads the scene's canvases into one list of UI items in drawing order, as the engine lays
// them out (engine/ui/uilayout.h): canvases by sorting order, widgets in hierarchy order, an
// open drop-down's option list over everything. Hovered widgets draw lighter, pressed ones
// darker, and a shown overlay that asks for it darkens what lies behind it.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/scene.h"
#include "engine/ui/colour.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/uilayout.h"

namespace render {

using engine::PixelRect;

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

// The layout is the engine's; these names are kept for the renderer's callers.
using engine::canvasScale;
using engine::layoutRect;
// Splits "<color=red>LOSING</color>" mark-up into coloured spans; other tags
// (<b>, <i>, <size=..>) are dropped, unknown text in angle brackets is kept.
std::vector<TextSpan> parseMarkup(const std::string& text, engine::Colour base);

UiList readUi(const engine::Scene& scene, int width, int height);

// What a finger at (x, y) pixels would reach, by the engine's hit test
// (engine/ui/hittest.h): a widget or an overlay, null when none.
struct WidgetHit {
    engine::SceneObject* object = nullptr;
    PixelRect rect;
};
WidgetHit widgetAt(const engine::Scene& scene, int width, int height, float x, float y);

}  // namespace render
