// The contrast of two colours as the readability rules measure it: from their relative
// luminance, 1 (the same) to 21 (black on white).
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/ui/colour.h"

namespace testing_support {

inline double relativeLuminance(engine::Colour c) {
    auto lin = [](float v) {
        const double x = std::clamp(static_cast<double>(v), 0.0, 1.0);
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

inline double contrastRatio(engine::Colour a, engine::Colour b) {
    double la = relativeLuminance(a), lb = relativeLuminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// A colour of some transparency drawn over black.
inline engine::Colour overBlack(engine::Colour c) { return {c.r * c.a, c.g * c.a, c.b * c.a, 1}; }

}  // namespace testing_support
