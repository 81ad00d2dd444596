// The text forms of values, shared by every place that turns text into a
// number, a flag or a vector and back: published fields (--set, --print,
// content files), operation arguments, input scripts and the components that
// read numbers out of texts. A parse reports failure instead of giving 0.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

// How a text reads as a number of type T (int, float or double). The whole
// text must be the number; a leading '+' is allowed, spaces are not.
enum class NumberStatus {
    Ok,
    NotANumber,  // not a number at all, the empty text included
    NonFinite,   // "nan", "inf", "-infinity" and the like (floating types only)
    OutOfRange,  // a number, but past what T holds
};

template <class T>
struct Number {
    NumberStatus status = NumberStatus::NotANumber;
    T value{};
    bool ok() const { return status == NumberStatus::Ok; }
};

template <class T>
Number<T> readNumber(std::string_view text);
extern template Number<int> readNumber<int>(std::string_view);
extern template Number<float> readNumber<float>(std::string_view);
extern template Number<double> readNumber<double>(std::string_view);

// The same reading, and formatFloat's and formatDouble's shortest writing, through the C
// library (strtof / strtod, "%.*g"): the browser build's standard library has no
// floating-point <charconv>, so there these are what readNumber and the formats use.
template <class T>
Number<T> readNumberWithC(std::string_view text);
extern template Number<float> readNumberWithC<float>(std::string_view);
extern template Number<double> readNumberWithC<double>(std::string_view);
std::string formatFloatWithC(float f);
std::string formatDoubleWithC(double d);

// Each is empty when the whole text is not one value of that kind.
std::optional<int> parseInt(std::string_view text);
// Finite values only: NaN and the infinities are refused.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
// "true"/"True"/"1" and "false"/"False"/"0".
std::optional<bool> parseBool(std::string_view text);
// Exactly `count` finite numbers separated by commas ("1,2.5,-3").
std::optional<std::vector<float>> parseFloats(std::string_view text, std::size_t count);
std::optional<Vec3> parseVec3(std::string_view text);  // "x,y,z"
// Two whole numbers separated by spaces or commas: "3 20", "3,20".
std::optional<std::pair<int, int>> parseIntPair(std::string_view text);

// The number a text starts with, as a C reader takes it ("12abc" is 12): 0
// when it starts with none. How a text argument reads as a number
// (Value::asInt, Value::asFloat); anything that must refuse bad text uses the
// parse forms above.
long long leadingInteger(const std::string& text);
float leadingFloat(const std::string& text);

// The shortest text that reads back as the same value.
std::string formatFloat(float f);
std::string formatDouble(double d);
std::string formatBool(bool b);
// The values joined by commas, as parseFloats reads them.
std::string formatFloats(std::initializer_list<float> values);
std::string formatVec3(const Vec3& v);
// The texts joined by commas, an empty one keeping its place.
std::string joinTexts(const std::vector<std::string>& texts);

}  // namespace engine
