#include "engine/visual/shape.h"

#include <array>
#include <utility>

#include "engine/ui/uifields.h"

namespace engine {

namespace {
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
        {"kind", &C::kind},
        {"size", &C::size},
        {"centre", &C::centre},
        {"lineEnd", &C::lineEnd},
        {"colour", &C::colour},
        {"material", &C::material},
        {"glow", &C::glow},
        {"team", &C::team},
        {"lying", &C::lying},
    });
    return table;
}

}  // namespace engine
