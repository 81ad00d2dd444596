// How a scene object looks: a simple shape with a colour or a material name.
// Scene builders and templates set it; the renderer draws every active one
// and nothing in the game reads it back. Sizes are in the object's local
// units, so the transform's scale applies on top.
#pragma once
#include <string>

#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/reflection/fields.h"
#include "engine/ui/colour.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Quad, Line, Soldier };

class Shape : public Component {
    FPS_COMPONENT(Shape)
public:
    static const FieldTable& publishedFields();

    ShapeKind kind = ShapeKind::Box;
    // Box: edge lengths. Sphere: x is the diameter. Capsule and cylinder:
    // x is the diameter, y the full height along local up. Quad: x by y,
    // facing local forward. Line: x is the width (see lineEnd). Soldier: y is
    // the height.
    Vec3 size{1, 1, 1};
    // Centre of the shape in local units (a line's start).
    Vec3 centre{};
    // A line runs from centre to lineEnd, both local.
    Vec3 lineEnd{0, 0, 1};
    Colour colour = Colour::white();
    // A named look ("concrete", "metal", "wood", "grass", "sand", "water",
    // "blood", "team blue", "team red", ...). Known names win over colour;
    // unknown names fall back to colour.
    std::string material;
    // Drawn at full colour, without sun or fog: flashes, tracers, lamps.
    bool glow = false;
    // Soldiers: 1 the player's side, 2 the other side, 0 neither. Each side
    // has its own colours and marker above the head.
    int team = 0;
    // Soldiers: lying on the back, a body that no longer fights.
    bool lying = false;

    static const char* kindName(ShapeKind k);
    // False (and `out` unchanged) for an unknown name.
    static bool kindFromName(const std::string& name, ShapeKind& out);
};

// A shape kind reads and writes as its name: "box", "sphere", "soldier".
template <>
struct FieldCodec<ShapeKind> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(ShapeKind k) { return Shape::kindName(k); }
    static bool parse(std::string_view text, ShapeKind& k) { return Shape::kindFromName(std::string(text), k); }
};

}  // namespace engine
