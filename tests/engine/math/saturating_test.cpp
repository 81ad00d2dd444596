/*
 * Checks int arithmetic that stops at the limits of int instead of overflowing, and a
 * double-to-int ceiling held to the same limits.
 */
#include "engine/math/saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr int kMost = 2147483647;
// Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
// would give a wider type.
constexpr int kLeast = -2147483647 - 1;
}  // namespace

TEST(Saturating, SumsDifferencesAndProductsStopAtTheLimits) {
    const struct {
        int a, b, sum, difference, product;
    } cases[] = {
        {2, 3, 5, -1, 6},
        {kMost, 500, kMost, kMost - 500, kMost},
        {kMost, -1, kMost - 1, kMost, -kMost},
        {kLeast, -1, kLeast, kLeast + 1, kMost},
        {kLeast, 1, kLeast + 1, kLeast, kLeast},
        {kMost, kMost, kMost, 0, kMost},
        {kLeast, kMost, -1, kLeast, kLeast},
    };
    // For example, kLeast times -1 is 2147483648, one above kMost, so the product stops at kMost.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(engine::saturatingSub(c.a, c.b), c.difference);
        EXPECT_EQ(engine::saturatingMul(c.a, c.b), c.product);
    }
}

TEST(Saturating, FloatCountsAreRoundedUpAndHeldWithinInt) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int whole;
    } cases[] = {{2.1, 3}, {-2.5, -2}, {inf, kMost}, {-inf, kLeast}, {1e30, kMost}, {std::nan(""), 0}};
    // NaN has no nearest limit and gives 0.
    for (const auto& c : cases) EXPECT_EQ(engine::saturatingCeil(c.v), c.whole) << c.v;
}
