// UI building blocks of the menu scenes: panels, labels and buttons laid out
// by anchor, position and size on the 1920 x 1080 canvas.
#pragma once
#include <functional>
#include <string>

#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/reflection/value.h"
#include "engine/ui/colour.h"
#include "engine/ui/vec2.h"

namespace engine {
class Button;
class Component;
class Text;
}  // namespace engine

namespace menuwidgets {

// Where a widget sits in its parent: an anchor point (0..1 of the parent, also
// the widget's pivot), an offset from it and a size.
struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 offset{0, 0};
    engine::Vec2 size{300, 90};
};

inline constexpr engine::Vec2 kFullScreen{1920, 1080};
inline constexpr Place kCentred{{0.5f, 0.5f}, {0, 0}, kFullScreen};

// A place from anchor (ax, ay), offset (x, y) and size (w, h).
inline constexpr Place at(float ax, float ay, float x, float y, float w, float h) { return {{ax, ay}, {x, y}, {w, h}}; }

// An overlay's close control, in its top right corner.
inline constexpr Place kCloseButton = at(1, 1, -20, -20, 100, 80);

// Tints the menu pages share: an overlay over a page, a highlight mark and the
// shade over something locked.
inline constexpr engine::Colour kOverlayColour = engine::Colour::fromBytes(10, 14, 24, 235);
inline constexpr engine::Colour kMarkColour = engine::Colour::fromBytes(210, 120, 0, 210);
inline constexpr engine::Colour kLockColour = engine::Colour::fromBytes(0, 0, 0, 180);

// The height of the menu's top bar, which every page leaves free.
inline constexpr float kTopBarHeight = 110.0f;

// Stretches `o` over its parent less the insets on each side, so it keeps to
// the screen's edges whatever the aspect.
void stretch(engine::SceneObject* o, float left = 0, float bottom = 0, float right = 0, float top = 0);
// A page of the menu: the whole screen below the top bar.
engine::SceneObject* page(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                          engine::Colour colour);
// A pop-up or panel over what lies beneath: `backdrop` (named `name`, the
// object shown and hidden) covers its parent, less `topInset` at the top,
// dims it and takes every press inside it, so nothing it covers is reached;
// its child "Window" of `size`, centred, holds the contents.
struct Overlay {
    engine::SceneObject* backdrop = nullptr;
    engine::SceneObject* window = nullptr;
};
Overlay overlay(engine::Scene& scene, const std::string& name, engine::Transform* parent, engine::Vec2 size,
                engine::Colour colour, float topInset = 0);
// A text that fills its parent (a button's caption, a mark's label).
engine::Text* caption(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                      const std::string& text, int fontSize = 32);

// An empty laid-out object.
engine::SceneObject* box(engine::Scene& scene, const std::string& name, engine::Transform* parent, Place at);
// A tinted panel.
engine::SceneObject* panel(engine::Scene& scene, const std::string& name, engine::Transform* parent, Place at,
                           engine::Colour colour);
engine::Text* label(engine::Scene& scene, const std::string& name, engine::Transform* parent, Place at,
                    const std::string& text, int fontSize = 36);
// A button with a caption that calls `op` of `target` with `arg`.
engine::Button* button(engine::Scene& scene, const std::string& name, engine::Transform* parent, Place at,
                       const std::string& caption, engine::Component& target, const std::string& op,
                       engine::Value arg = {});
// A button with a caption and no binding yet.
engine::Button* plainButton(engine::Scene& scene, const std::string& name, engine::Transform* parent, Place at,
                            const std::string& caption);

}  // namespace menuwidgets
