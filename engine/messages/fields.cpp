/*
 * Converts values to and from text and looks up fields and operations by name. Each
 * FieldTable::add stores a pair of closures over the caller's variable, one to print it and one to
 * parse into it, so the variable must outlive the table and stay where it is. The parsers write
 * their output only on success, so bad text leaves a field as it was.
 */
#include "engine/messages/fields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

std::string formatFloat(float f) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float. It
    // adds no terminator, hence the end pointer.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

bool parseInt(const std::string& text, int& out) {
    int v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    // from_chars does not accept a leading plus, so it is skipped here.
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, v);
    // The whole text must be a number in int range: "12x" and empty text fail.
    if (r.ec != std::errc() || r.ptr != e) return false;
    out = v;
    return true;
}

bool parseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // strtof accepts "inf" and "nan" and turns overflow into infinity; the finite test refuses
    // them all.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseBool(const std::string& text, bool& out) {
    if (text == "1" || text == "true" || text == "True") { out = true; return true; }
    if (text == "0" || text == "false" || text == "False") { out = false; return true; }
    return false;
}

bool parseVec3(const std::string& text, Vec3& out) {
    float c[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t comma = text.find(',', start);
        // Demands exactly two commas: "1,2" fails on the second part, "1,2,3,4" on the third.
        if ((i < 2) != (comma != std::string::npos)) return false;
        std::string part = text.substr(start, i < 2 ? comma - start : std::string::npos);
        if (!parseFloat(part, c[i])) return false;
        start = comma + 1;
    }
    out = {c[0], c[1], c[2]};
    return true;
}

void FieldTable::add(const std::string& name, int& v) {
    fields_.push_back({name, FieldKind::Int, [&v] { return std::to_string(v); },
                       [&v](const std::string& t) { return parseInt(t, v); }});
}

void FieldTable::add(const std::string& name, float& v) {
    fields_.push_back({name, FieldKind::Float, [&v] { return formatFloat(v); },
                       [&v](const std::string& t) { return parseFloat(t, v); }});
}

void FieldTable::add(const std::string& name, bool& v) {
    fields_.push_back({name, FieldKind::Bool, [&v] { return std::string(v ? "true" : "false"); },
                       [&v](const std::string& t) { return parseBool(t, v); }});
}

void FieldTable::add(const std::string& name, std::string& v) {
    fields_.push_back({name, FieldKind::Text, [&v] { return v; },
                       [&v](const std::string& t) { v = t; return true; }});
}

void FieldTable::add(const std::string& name, Vec3& v) {
    fields_.push_back({name, FieldKind::Vec3,
                       [&v] { return formatFloat(v.x) + "," + formatFloat(v.y) + "," + formatFloat(v.z); },
                       [&v](const std::string& t) { return parseVec3(t, v); }});
}

// The first match wins and add does not look for duplicates, so a name added twice resolves to its
// earlier binding.
const FieldBinding* FieldTable::find(const std::string& name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

void OperationTable::add(const std::string& name, Operation op) {
    // Unlike a field, an operation added again under the same name replaces the earlier one in
    // place.
    for (auto& [n, o] : ops_)
        if (n == name) { o = std::move(op); return; }
    ops_.emplace_back(name, std::move(op));
}

const Operation* OperationTable::find(const std::string& name) const {
    for (const auto& [n, o] : ops_)
        if (n == name) return &o;
    return nullptr;
}

}  // namespace engine
