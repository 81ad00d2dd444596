/*
 * Turns the names the game uses into colours, surfaces and sky settings. Material names are
 * lowercased and matched whole against two fixed tables, one for colour and one for surface, so a
 * name can have a surface and still no colour, as "cloth" does. Sky names are searched for words
 * and picture names are hashed, so both give an answer for any text. The two sides' team colours
 * come from the material table.
 */
#include "render/looks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace render {

using engine::Colour;

namespace {

std::string lower(const std::string& s) {
    std::string out = s;
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold in non-ASCII text.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Keys must be lowercase, since a lookup lowercases only the name it is given. The count must
// match the entries: a spare slot would hold a null key, which the string comparison cannot take.
const std::array<std::pair<const char*, Surface>, 22> kSurfaces{{
    {"concrete", Surface::Concrete}, {"wall", Surface::Concrete},     {"floor", Surface::Concrete},
    {"ground", Surface::Sand},       {"prop", Surface::PaintedMetal}, {"metal", Surface::Metal},
    {"gun", Surface::Metal},         {"brass", Surface::Metal},       {"painted metal", Surface::PaintedMetal},
    {"wood", Surface::Wood},         {"brick", Surface::Brick},       {"grass", Surface::Grass},
    {"sand", Surface::Sand},         {"water", Surface::Water},       {"glass", Surface::Glass},
    {"cloth", Surface::Cloth},       {"team blue", Surface::Cloth},   {"team red", Surface::Cloth},
    {"skin", Surface::Skin},         {"blood", Surface::Plain},       {"decal", Surface::Plain},
    {"fire", Surface::Plain},
}};

const std::array<std::pair<const char*, Colour>, 20> kMaterials{{
    {"concrete", {0.56f, 0.56f, 0.53f}},  {"metal", {0.46f, 0.49f, 0.53f}},
    {"wood", {0.52f, 0.36f, 0.20f}},      {"grass", {0.30f, 0.48f, 0.22f}},
    {"ground", {0.45f, 0.42f, 0.34f}},    {"floor", {0.45f, 0.42f, 0.34f}},
    {"sand", {0.76f, 0.68f, 0.48f}},      {"water", {0.18f, 0.34f, 0.55f, 0.85f}},
    {"blood", {0.45f, 0.02f, 0.02f}},     {"wall", {0.66f, 0.63f, 0.57f}},
    {"brick", {0.60f, 0.30f, 0.22f}},     {"glass", {0.60f, 0.75f, 0.80f, 0.5f}},
    {"prop", {0.50f, 0.46f, 0.40f}},      {"gun", {0.13f, 0.13f, 0.14f}},
    {"skin", {0.86f, 0.68f, 0.55f}},      {"decal", {0.08f, 0.08f, 0.08f}},
    {"brass", {0.80f, 0.62f, 0.22f}},     {"fire", {1.00f, 0.55f, 0.12f}},
    {"team blue", {0.20f, 0.40f, 0.90f}}, {"team red", {0.85f, 0.20f, 0.15f}},
}};

}  // namespace

std::optional<Colour> materialColour(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::string n = lower(name);
    for (const auto& [key, colour] : kMaterials)
        if (n == key) return colour;
    return std::nullopt;
}

Surface surfaceOf(const std::string& materialName) {
    if (materialName.empty()) return Surface::Plain;
    std::string n = lower(materialName);
    for (const auto& [key, surface] : kSurfaces)
        if (n == key) return surface;
    return Surface::Plain;
}

SkyLook skyLook(const std::string& skyName) {
    std::string n = lower(skyName);
    auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
    // Night is tested first, so a name with both words, such as "dusk to night", gets the night
    // sky. The values fill SkyLook in order: zenith, horizon, ground, sun, ambient.
    if (has("night")) {
        return {{0.02f, 0.03f, 0.09f}, {0.10f, 0.13f, 0.22f}, {0.06f, 0.06f, 0.08f}, {0.45f, 0.50f, 0.65f}, 0.25f};
    }
    if (has("dusk") || has("sunset") || has("evening")) {
        return {{0.22f, 0.18f, 0.40f}, {0.95f, 0.58f, 0.34f}, {0.30f, 0.24f, 0.22f}, {1.00f, 0.72f, 0.48f}, 0.38f};
    }
    return {{0.26f, 0.50f, 0.86f}, {0.72f, 0.83f, 0.95f}, {0.36f, 0.35f, 0.31f}, {1.00f, 0.97f, 0.90f}, 0.45f};
}

Colour pictureTint(const std::string& pictureName) {
    // FNV-1a: a stable spread of names over a small palette of muted colours.
    unsigned h = 2166136261u;
    for (unsigned char c : pictureName) h = (h ^ c) * 16777619u;
    static constexpr std::array<Colour, 8> kPalette{{
        {0.30f, 0.42f, 0.58f},
        {0.36f, 0.52f, 0.36f},
        {0.58f, 0.44f, 0.28f},
        {0.50f, 0.34f, 0.52f},
        {0.30f, 0.50f, 0.52f},
        {0.60f, 0.36f, 0.34f},
        {0.46f, 0.46f, 0.50f},
        {0.56f, 0.54f, 0.30f},
    }};
    // With eight colours the remainder is the hash's low three bits: "a" ends on 4 and "b" on 5.
    // Reordering or resizing the palette changes the tint of existing names.
    return kPalette[h % kPalette.size()];
}

Colour teamColour(int team) {
    // Looked up once, on the first call. The optionals are dereferenced unchecked, so both keys
    // have to stay in kMaterials.
    static const Colour kBlue = *materialColour("team blue");
    static const Colour kRed = *materialColour("team red");
    if (team == 1) return kBlue;
    if (team == 2) return kRed;
    return {0.36f, 0.40f, 0.26f};
}

Colour teamDarkColour(int team) {
    Colour c = teamColour(team);
    return {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, 1};
}

}  // namespace render
