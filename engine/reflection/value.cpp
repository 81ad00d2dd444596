#include "engine/reflection/value.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/reflection/textvalue.h"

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
// "wants a whole number, not 'abc'", or "..., and none was given".
BadArgument refusal(const Value& value, const char* wanted) {
    if (value.none()) return BadArgument(std::string("wants ") + wanted + ", and none was given");
    return BadArgument(std::string("wants ") + wanted + ", not '" + value.asString() + "'");
}

void checkWhole(const Value& value) {
    // Compared as doubles: as a float, the clamped INT_MAX rounds up to 2^31
    // and would pass one past the range for a whole number in it.
    if (auto* f = std::get_if<float>(&value.v);
        f && std::isfinite(*f) && *f == std::trunc(*f) && static_cast<double>(toInt(*f)) == static_cast<double>(*f))
        return;
    if (auto* s = std::get_if<std::string>(&value.v); s && readNumber<int>(*s).ok()) return;
    throw refusal(value, "a whole number");
}

void checkNumber(const Value& value) {
    if (auto* f = std::get_if<float>(&value.v); f && std::isfinite(*f)) return;
    if (auto* s = std::get_if<std::string>(&value.v); s && readNumber<float>(*s).ok()) return;
    throw refusal(value, "a finite number");
}

}  // namespace

int Value::asInt() const {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (checked) checkWhole(*this);
    if (auto* f = std::get_if<float>(&v)) return toInt(*f);
    if (auto* s = std::get_if<std::string>(&v)) return toInt(static_cast<double>(leadingInteger(*s)));
    return 0;
}

float Value::asFloat() const {
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (checked) checkNumber(*this);
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* s = std::get_if<std::string>(&v)) return leadingFloat(*s);
    return 0.0f;
}

std::string Value::asString() const {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return formatFloat(*f);
    return {};
}

Value Value::parse(const std::string& text) {
    if (const auto i = readNumber<int>(text); i.ok()) return Value(i.value);
    if (const auto f = readNumber<float>(text); f.ok()) return Value(f.value);
    return Value(text);
}

}  // namespace engine
