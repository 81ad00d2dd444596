// The player's own layout of the HUD's touch controls: where each one sits, how big it is and
// how opaque, kept in the store under its own keys (savedkeys.h), and the left-handed mirror.
// The HUD of every gameplay scene lays its controls out by it, and the settings panel's layout
// editor shows and changes it on a preview of the same controls. Controls are the children of
// one UI object that take presses and have a fixed size (the stick, the buttons); those the
// scene puts in the same place, shown in turn (crouch and stand), keep sharing one.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/recttransform.h"

namespace engine {
class SceneObject;
}

namespace touchlayout {

using engine::Vec2;

// No control is drawn with a side shorter than this on the screen, so a thumb can still hit it.
inline constexpr float kSmallestMillimetres = 10;
inline constexpr float kMillimetresPerInch = 25.4f;

struct Place {
    Vec2 centre;  // fractions of the screen's width and height from its bottom left
    float size = 1;
    float opacity = 1;
};

// The smallest side, in canvas units, at `pixelsPerUnit` on a display of `dpi`.
float smallestSide(float dpi, float pixelsPerUnit);
// The size a control of `size` canvas units is drawn at: grown (keeping its shape) until its
// shorter side is at least `smallest`.
Vec2 atLeast(Vec2 size, float smallest);
// The centre that keeps a control of `size` wholly on a canvas of `canvas` units, as near to
// `centre` as it can be (in the middle when the control is wider or higher than the canvas).
Vec2 keepInside(Vec2 centre, Vec2 size, Vec2 canvas);

bool leftHanded();
void setLeftHanded(bool on);

class ControlSet {
public:
    struct Control {
        std::string name;  // the layout's key: the first object's name
        std::vector<engine::Ref<engine::RectTransform>> rects;
        std::vector<engine::Ref<engine::Graphic>> pictures;
        std::vector<float> alphas;  // the pictures' own alpha
        // Where the scene put it.
        Vec2 anchor, pivot, size, position;
    };

    // Finds the controls among `parent`'s children and remembers where the scene put them.
    void capture(engine::SceneObject& parent);
    // Lays every control out for a screen of width x height pixels, mirrored when left-handed:
    // a control with a saved place goes there, at its saved size (never under 10 mm) and
    // opacity, wholly on the screen; one without keeps the scene's anchored place and size.
    void apply(int width, int height, float dpi);

    const std::vector<Control>& controls() const { return controls_; }
    // The control one of whose objects is `o`, or null.
    const Control* find(const engine::SceneObject* o) const;
    // Its right-handed place: the saved one, or the scene's on the last screen laid out.
    Place place(const Control& c) const;
    // Saves a new right-handed place (within the keys' ranges) and lays the controls out again.
    void setPlace(const Control& c, const Place& p);
    // Forgets every saved place and the mirror: the scene's layout again.
    void reset();
    // The screen last laid out, in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Place homePlace(const Control& c) const;
    void layOut(const Control& c);

    std::vector<Control> controls_;
    Vec2 reference_{1920, 1080};
    int width_ = 0, height_ = 0;
    float dpi_ = 0;
};

}  // namespace touchlayout
