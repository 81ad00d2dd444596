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

Shape::Shape() {
    field("kind", kind);
    field("size", size);
    field("centre", centre);
    field("lineEnd", lineEnd);
    field("colour", colour);
    field("material", material);
    field("glow", glow);
    field("team", team);
    field("lying", lying);
}

}  // namespace engine
