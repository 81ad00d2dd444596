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

// A checked read (an input script's call argument) takes a whole number in the
// int range and refuses anything else, the first float past either end too.
TEST(ValueAsInt, ACheckedReadRefusesAWholeNumberOutsideTheIntRange) {
    const struct {
        float value;
        bool taken;
        int want;
    } cases[] = {
        {2147483520.0f, true, 2147483520},  // the largest float below 2^31
        {-2147483648.0f, true, INT_MIN},
        {2147483648.0f, false, 0},   // 2^31: one past INT_MAX
        {-2147483904.0f, false, 0},  // the first float below INT_MIN
        {3e9f, false, 0},
        {2.5f, false, 0},
    };
    for (const auto& c : cases) {
        Value v(c.value);
        v.checked = true;
        SCOPED_TRACE(v.asString());
        if (c.taken) EXPECT_EQ(v.asInt(), c.want);
        else EXPECT_THROW(v.asInt(), engine::BadArgument);
    }
    Value parsed = Value::parse("2147483648");
    parsed.checked = true;
    EXPECT_THROW(parsed.asInt(), engine::BadArgument);
}
