// Arithmetic of the counts a player piles up (coins, diamonds, kills, levels,
// ammunition): at the limits of int it stops there instead of wrapping round,
// so a full wallet stays full rather than turning into a debt.
#pragma once
#include <cmath>
#include <limits>

namespace engine {

constexpr int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int saturatingSub(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int saturatingMul(int a, int b) {
    int product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// A float count made whole: rounded up, held within int, and 0 for NaN.
inline int saturatingCeil(double v) {
    if (std::isnan(v)) return 0;
    const double up = std::ceil(v);
    if (up >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (up <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(up);
}

}  // namespace engine
