/*
 * Builds field bindings that read and write UI values as text. Each binding holds a getter and a
 * setter that capture the value by reference, so the bound value must outlive the binding. A
 * setter returns false when it rejects the text.
 */
#include "engine/ui/uifields.h"

#include <vector>

namespace engine {

namespace {
// Splits "a,b,c" into exactly `count` floats.
bool parseFloats(const std::string& text, size_t count, std::vector<float>& out) {
    out.clear();
    size_t start = 0;
    // For "1,2" the first pass takes "1" and moves start past the comma; the second finds no
    // comma, takes "2" and stops.
    while (true) {
        size_t comma = text.find(',', start);
        float f = 0;
        if (!parseFloat(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), f))
            return false;
        out.push_back(f);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Too many numbers fail as well as too few: "1,2,3" is refused for a count of 2.
    return out.size() == count;
}
}  // namespace

FieldBinding vec2Field(const std::string& name, Vec2& v) {
    return {name, FieldKind::Text, [&v] { return formatFloat(v.x) + "," + formatFloat(v.y); },
            [&v](const std::string& t) {
                std::vector<float> f;
                // Parsed into a separate list, so a refused text leaves v unchanged.
                if (!parseFloats(t, 2, f)) return false;
                v = {f[0], f[1]};
                return true;
            }};
}

FieldBinding colourField(const std::string& name, Colour& c) {
    return {name, FieldKind::Text,
            [&c] { return formatFloat(c.r) + "," + formatFloat(c.g) + "," + formatFloat(c.b) + "," + formatFloat(c.a); },
            [&c](const std::string& t) {
                std::vector<float> f;
                if (!parseFloats(t, 4, f)) return false;
                c = {f[0], f[1], f[2], f[3]};
                return true;
            }};
}

FieldBinding pictureField(const std::string& name, Picture& p) {
    return {name, FieldKind::Text, [&p] { return p.name(); },
            [&p](const std::string& t) {
                // Accepts whatever text it is given; an empty one makes an empty picture.
                p = Picture(t);
                return true;
            }};
}

}  // namespace engine
