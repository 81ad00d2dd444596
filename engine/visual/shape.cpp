/*
 * Maps shape kinds to names and back through one small table, which the header's field codec
 * relies on to write and read a published kind.
 */
#include "engine/visual/shape.h"

#include <array>
#include <utility>

#include "engine/ui/uifields.h"

namespace engine {

namespace {
// Both lookups scan this list, so a new ShapeKind needs a row here and a larger array size;
// without the row it is written as "box" and reads back as a box.
constexpr std::array<std::pair<ShapeKind, const char*>, 7> kKindNames{{
    {ShapeKind::Box, "box"},
    {ShapeKind::Sphere, "sphere"},
    {ShapeKind::Capsule, "capsule"},
    {ShapeKind::Cylinder, "cylinder"},
    {ShapeKind::Quad, "quad"},
    {ShapeKind::Line, "line"},
    {ShapeKind::Soldier, "soldier"},
}};
}  // namespace

const char* Shape::kindName(ShapeKind k) {
    for (const auto& [kind, name] : kKindNames)
        if (kind == k) return name;
    return "box";
}

bool Shape::kindFromName(const std::string& name, ShapeKind& out) {
    // The match is exact, case included: "Box" is refused.
    for (const auto& [kind, n] : kKindNames)
        if (name == n) {
            out = kind;
            return true;
        }
    return false;
}

const FieldTable& Shape::publishedFields() {
    using C = Shape;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, kind),
        FPS_FIELD(C, size),
        FPS_FIELD(C, centre),
        FPS_FIELD(C, lineEnd),
        FPS_FIELD(C, colour),
        FPS_FIELD(C, material),
        FPS_FIELD(C, glow),
        FPS_FIELD(C, team),
        FPS_FIELD(C, lying),
    });
    return table;
}

}  // namespace engine
