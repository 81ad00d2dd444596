// The argument of a named message, an operation call or an invoke: none, an
// integer, a float or a text.
#pragma once
#include <string>
#include <variant>

namespace engine {

struct Value {
    std::variant<std::monostate, int, float, std::string> v;

    Value() = default;
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double d) : v(static_cast<float>(d)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(const char* s) : v(std::string(s)) {}

    bool none() const { return std::holds_alternative<std::monostate>(v); }
    int asInt() const;
    float asFloat() const;
    std::string asString() const;
    // Parses script text: a whole number that fits an int, else a finite float, else the
    // text itself (quotes removed by the caller). Callers that must refuse NaN, infinities or
    // text where a number belongs read the text with readNumber (textvalue.h) instead.
    static Value parse(const std::string& text);
};

}  // namespace engine
