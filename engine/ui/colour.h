// An RGBA colour with channels in [0, 1].
#pragma once

namespace engine {

// Opaque white by default. Channels are stored as given, without clamping, so staying in range is
// up to the caller.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Colour() = default;
    constexpr Colour(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0..255 channels, as designers write them.
    static constexpr Colour fromBytes(int r, int g, int b, int a = 255) {
        // The float divisor matters: 128 becomes about 0.502, where integer division would give 0.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Colour white() { return {1, 1, 1, 1}; }
    static constexpr Colour black() { return {0, 0, 0, 1}; }
    static constexpr Colour red() { return {1, 0, 0, 1}; }
    static constexpr Colour green() { return {0, 1, 0, 1}; }
    static constexpr Colour blue() { return {0, 0, 1, 1}; }
    static constexpr Colour clear() { return {0, 0, 0, 0}; }

    constexpr Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Compares channels exactly, so a rounding difference makes two colours unequal.
    constexpr bool operator==(const Colour&) const = default;
};

}  // namespace engine
