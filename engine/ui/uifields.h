// Published forms of the UI value types, in the text forms of --set and
// content files: "x,y", "r,g,b,a" (0..1) and a picture's name.
#pragma once
#include <string>
#include <string_view>

#include "engine/reflection/fields.h"
#include "engine/ui/colour.h"
#include "engine/ui/picture.h"
#include "engine/ui/vec2.h"

namespace engine {

// These specialisations let field() take a Vec2, Colour or Picture member directly, given just a
// name. Each format writes the form that its parse reads.
template <>
struct FieldCodec<Vec2> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const Vec2& v) { return formatFloats({v.x, v.y}); }
    static bool parse(std::string_view text, Vec2& v) {
        const auto f = parseFloats(text, 2);
        // Returns before v is touched, so a failed parse keeps the old vector.
        if (!f) return false;
        v = {(*f)[0], (*f)[1]};
        return true;
    }
};

template <>
struct FieldCodec<Colour> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const Colour& c) { return formatFloats({c.r, c.g, c.b, c.a}); }
    static bool parse(std::string_view text, Colour& c) {
        // Alpha is required: "1,0,0" has three numbers and is refused, leaving the colour as it
        // was.
        const auto f = parseFloats(text, 4);
        if (!f) return false;
        c = {(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
        return true;
    }
};

template <>
struct FieldCodec<Picture> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const Picture& p) { return p.name(); }
    static bool parse(std::string_view text, Picture& p) {
        // Copies the view into a string that the picture owns, so the source text may go away
        // afterwards. There is no check that the name is known.
        p = Picture(std::string(text));
        return true;
    }
};

}  // namespace engine
