#include "engine/messages/value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

int Value::asInt() const {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* s = std::get_if<std::string>(&v)) return std::atoi(s->c_str());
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
    if (ri.ec == std::errc() && ri.ptr == text.data() + text.size()) return Value(i);
    char* end = nullptr;
    float f = std::strtof(text.c_str(), &end);
    if (end == text.c_str() + text.size() && std::isfinite(f)) return Value(f);
    return Value(text);
}

}  // namespace engine
