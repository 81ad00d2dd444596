// Building blocks the scene builders share for scenery and UI.
#pragma once
#include <string>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"
#include "engine/ui/colour.h"
#include "engine/ui/vec2.h"

namespace engine {
class Component;
class Slider;
}  // namespace engine

namespace levelbuilders {

// A solid box between two corners: static scenery the navigation mesh bakes from.
engine::SceneObject* block(engine::Scene& scene, const char* name, engine::Vec3 min, engine::Vec3 max,
                           engine::Transform* parent);

// A block that looks like `material` ("Concrete", "Grass", ...).
engine::SceneObject* solid(engine::Scene& scene, const char* name, engine::Vec3 min, engine::Vec3 max,
                           engine::Transform* parent, const char* material);

// An empty object at a place and turn: a spawn point, a camera's stand.
engine::SceneObject* marker(engine::Scene& scene, const std::string& name, engine::Vec3 at, engine::Quat rotation,
                            engine::Transform* parent);

// A UI object of the given size under `parent`.
engine::SceneObject* uiObject(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                              engine::Vec2 size);

// A hidden UI line showing `label`, for a component to show when its moment comes.
engine::SceneObject* hiddenBanner(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                  const std::string& label);

// A canvas of its own at the top of the scene, drawn over every canvas of a
// lower `sortingOrder`.
engine::Transform* ownCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);

// The loading screen draws over everything else of its scene, in the menu and in play.
inline constexpr int kLoadingSortingOrder = 100;

// What a full-screen panel holds stays inside this box at its middle: it fits
// the screen at 4:3 (1662 canvas units wide) and at 21:9 (935 high).
inline constexpr engine::Vec2 kPanelContentSize{1600, 900};

// Result panels, in the campaign and in the match: how dark their backdrop is, and the colour
// of the headings beside their numbers.
inline constexpr float kResultPanelAlpha = 0.85f;
inline constexpr engine::Colour kResultHeadingColour{0.72f, 0.78f, 0.88f, 1.0f};

struct OverlayPanel {
    engine::SceneObject* panel = nullptr;
    engine::Transform* content = nullptr;  // a kPanelContentSize box at the panel's middle
};
// A hidden panel over the whole screen at any aspect, black at `alpha`, that
// takes every press inside it while it is shown (engine::ModalOverlay).
OverlayPanel overlayPanel(engine::Scene& scene, const std::string& name, engine::Transform* parent, float alpha);

struct SliderRange {
    float min;
    float max;
};
// The range of the pause menu's look-sensitivity slider of every gameplay
// scene: content/gameplay.json ("sensitivitySlider": { "min", "max" }), else 1 to 10.
SliderRange sensitivityRange();

// The look-sensitivity slider of a gameplay scene's pause panel, with its
// caption, in the lower part of the panel (the panel's buttons keep its middle).
// The gameplay manager restores the saved value on it.
engine::Slider* sensitivitySlider(engine::Scene& scene, engine::Transform* pausePanel);

// The HUD's pause button ("II") in the screen's top-right corner, calling `op` of `target`.
engine::SceneObject* pauseButton(engine::Scene& scene, engine::Transform* canvas, engine::Component& target,
                                 const char* op);

}  // namespace levelbuilders
