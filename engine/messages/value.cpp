/*
 * Converts a Value between int, float and text, so an operation can read its argument in the form
 * it needs. Each getter tries its own kind first, then the others, and ends at zero or empty text.
 * Parsing goes the other way and takes the first kind that uses up the whole text.
 */
#include "engine/messages/value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {
// Truncates toward zero like a cast, but a value past the int range (a script's 1e30, a
// text's 99999999999) stops at the nearest end instead of being undefined; NaN reads 0.
int toInt(double d) {
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}
}  // namespace

int Value::asInt() const {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return toInt(*f);
    // Reads leading digits only: "12.7" gives 12 and "abc" gives 0.
    if (auto* s = std::get_if<std::string>(&v)) return toInt(static_cast<double>(std::strtoll(s->c_str(), nullptr, 10)));
    return 0;
}

float Value::asFloat() const {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* s = std::get_if<std::string>(&v)) return std::strtof(s->c_str(), nullptr);
    return 0.0f;
}

std::string Value::asString() const {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, r.ptr);
    }
    return {};
}

Value Value::parse(const std::string& text) {
    if (text.empty()) return Value(text);
    int i = 0;
    auto ri = std::from_chars(text.data(), text.data() + text.size(), i);
    // "12" ends here as an int; "12.5" stops at the point and "3000000000" overflows, so both go
    // on to the float attempt.
    if (ri.ec == std::errc() && ri.ptr == text.data() + text.size()) return Value(i);
    char* end = nullptr;
    float f = std::strtof(text.c_str(), &end);
    // Text such as "inf", "nan" or "1e999" is not finite and stays text.
    if (end == text.c_str() + text.size() && std::isfinite(f)) return Value(f);
    return Value(text);
}

}  // namespace engine
