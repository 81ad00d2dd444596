/*
 * Checks how text becomes numbers, flags, vectors and script arguments, and how numbers become
 * text again. The number tests run tables of cases through two implementations, the usual
 * functions and their C library counterparts, and expect the same result from both. The last test
 * goes one level up, to the value type that picks int, float or text for a script argument. The
 * tests share no state, so their order doesn't matter.
 */
#include "engine/reflection/textvalue.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/reflection/value.h"

using namespace engine;

// Every reader of numbers (fields, script arguments, input scripts) gets the
// same answer, and can tell a NaN or an infinity from text that is no number.
TEST(TextValue, ReadsANumberOrSaysWhyNot) {
    // The value column is compared with the float reads alone; for an int only the status counts.
    // A read that fails must still give 0, as "nan" and "1e39" show. The statuses can differ for
    // one text: "99999999999" is past the int range but an ordinary float, while "1e39" is past
    // the largest float, about 3.4e38.
    const struct {
        const char* text;
        NumberStatus asInt;
        NumberStatus asFloat;
        float value;
    } cases[] = {
        {"42", NumberStatus::Ok, NumberStatus::Ok, 42.0f},
        {"+7", NumberStatus::Ok, NumberStatus::Ok, 7.0f},
        {"-2.5", NumberStatus::NotANumber, NumberStatus::Ok, -2.5f},
        {"1e3", NumberStatus::NotANumber, NumberStatus::Ok, 1000.0f},
        {"nan", NumberStatus::NotANumber, NumberStatus::NonFinite, 0.0f},
        {"-inf", NumberStatus::NotANumber, NumberStatus::NonFinite, 0.0f},
        {"infinity", NumberStatus::NotANumber, NumberStatus::NonFinite, 0.0f},
        {"99999999999", NumberStatus::OutOfRange, NumberStatus::Ok, 99999999999.0f},
        {"1e39", NumberStatus::NotANumber, NumberStatus::OutOfRange, 0.0f},
        {"", NumberStatus::NotANumber, NumberStatus::NotANumber, 0.0f},
        {"12abc", NumberStatus::NotANumber, NumberStatus::NotANumber, 0.0f},
        {" 5", NumberStatus::NotANumber, NumberStatus::NotANumber, 0.0f},
        {"+-1", NumberStatus::NotANumber, NumberStatus::NotANumber, 0.0f},
        {"0x10", NumberStatus::NotANumber, NumberStatus::NotANumber, 0.0f},
    };
    for (const auto& c : cases) {
        // The browser build reads through the C library: the same answer.
        const Number<float> withC = readNumberWithC<float>(c.text);
        EXPECT_EQ(withC.status, c.asFloat) << "'" << c.text << "' as a float through the C library";
        EXPECT_FLOAT_EQ(withC.value, c.value) << c.text;
        EXPECT_EQ(readNumber<int>(c.text).status, c.asInt) << "'" << c.text << "' as an int";
        const Number<float> f = readNumber<float>(c.text);
        EXPECT_EQ(f.status, c.asFloat) << "'" << c.text << "' as a float";
        EXPECT_FLOAT_EQ(f.value, c.value) << c.text;
        // The optional form drops the reason: NonFinite and OutOfRange come back as empty, just
        // like NotANumber.
        EXPECT_EQ(parseFloat(c.text).has_value(), c.asFloat == NumberStatus::Ok) << c.text;
    }
}

// The shortest text that reads back the same, whether <charconv> or the C library writes it.
TEST(TextValue, NumbersAreWrittenShortestBothWays) {
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {0.1f, "0.1"},
        {100.0f, "100"},
        {1e6f, "1e+06"},
        {1e-7f, "1e-07"},
        {-0.5f, "-0.5"},
        {6.2f, "6.2"},
        {123456.79f, "123456.79"},
        {0.0f, "0"},
        {3.4028235e38f, "3.4028235e+38"},
    };
    // Scientific form wins only where it is shorter: 1e6f gives "1e+06", five characters against
    // seven, while 100.0f stays "100" rather than "1e+02".
    for (const auto& c : floats) {
        EXPECT_EQ(formatFloat(c.value), c.text);
        EXPECT_EQ(formatFloatWithC(c.value), c.text);
    }
    for (const auto& [value, text] : {std::pair{0.1, "0.1"}, std::pair{1.0 / 3, "0.3333333333333333"},
                                      std::pair{30.0, "30"}, std::pair{4.0e-300, "4e-300"}}) {
        EXPECT_EQ(formatDouble(value), text);
        EXPECT_EQ(formatDoubleWithC(value), text);
    }
}

TEST(TextValue, FlagsVectorsAndPairs) {
    EXPECT_EQ(parseBool("True"), true);
    EXPECT_EQ(parseBool("0"), false);
    EXPECT_FALSE(parseBool("yes"));
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(parseVec3("1,-2,3.5"), (Vec3{1, -2, 3.5f}));
    EXPECT_FALSE(parseVec3("1,2"));
    // All three components must be present and finite, so one NaN refuses the whole vector.
    EXPECT_FALSE(parseVec3("1,nan,2"));
    EXPECT_EQ(parseIntPair("3 20"), (std::pair{3, 20}));
    EXPECT_EQ(parseIntPair("3,20"), (std::pair{3, 20}));
    EXPECT_EQ(parseIntPair("3 , 20"), (std::pair{3, 20}));
    EXPECT_FALSE(parseIntPair("3"));
    EXPECT_FALSE(parseIntPair("3 x"));
    EXPECT_EQ(formatFloat(0.1f), "0.1");
    EXPECT_EQ(formatVec3({1, 2.5f, -3}), "1,2.5,-3");
    EXPECT_EQ(joinTexts({"a", "", "b"}), "a,,b");
}

// A script argument is a whole number, else a finite number, else text.
TEST(TextValue, ScriptArgumentsKeepTheirKind) {
    EXPECT_TRUE(std::holds_alternative<int>(Value::parse("10").v));
    EXPECT_TRUE(std::holds_alternative<float>(Value::parse("2.5").v));
    // "nan" is NonFinite as a float and no int at all, so it falls through to text and keeps its
    // spelling.
    EXPECT_TRUE(std::holds_alternative<std::string>(Value::parse("nan").v));
    EXPECT_TRUE(std::holds_alternative<std::string>(Value::parse("3 20").v));
    EXPECT_EQ(Value::parse("10").asInt(), 10);
    EXPECT_FLOAT_EQ(Value::parse("2.5").asFloat(), 2.5f);
}
