#include "engine/reflection/value.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using engine::Value;

// Arguments come from input scripts and buttons; one past the int range must not be undefined.
TEST(ValueAsInt, ReadsAsAnIntTruncatingAndStoppingAtTheEndsOfTheRange) {
    const struct {
        Value value;
        int want;
    } cases[] = {
            {Value(7), 7},
            {Value(3.9f), 3},
            {Value(-3.9f), -3},
            {Value(1e30f), INT_MAX},
            {Value(-1e30f), INT_MIN},
            {Value(std::numeric_limits<float>::quiet_NaN()), 0},
            {Value("42"), 42},
            {Value("99999999999"), INT_MAX},
            {Value("-99999999999"), INT_MIN},
            {Value("abc"), 0},
            {Value(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.asInt(), c.want) << c.value.asString();
}
