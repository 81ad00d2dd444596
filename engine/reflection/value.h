// The argument of a named message, an operation call or an invoke: none, an
// integer, a float or a text.
#pragma once
#include <stdexcept>
#include <string>
#include <variant>

namespace engine {

// Thrown by a checked Value read as a number it does not hold.
struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Value {
    std::variant<std::monostate, int, float, std::string> v;
    // An argument from outside the game (an input script's call): reading it
    // as a number when it holds none, text that is no number, a fraction where
    // a whole number is read, or a NaN or infinity, throws BadArgument rather
    // than quietly giving 0 or NaN. The operation's own read thus types it.
    bool checked = false;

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
