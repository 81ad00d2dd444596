/*
 * Converts numbers, flags and vectors to and from text, keeping no state between calls. Strict
 * number reading goes through readNumber, whose status the parse functions reduce to a value or
 * nothing; the list, vector and pair readers build on those, so one bad part refuses the whole
 * text. Numbers are written through shortest, in a form the strict readers take back when finite.
 * leadingInteger and leadingFloat bypass all this and ignore whatever follows the number.
 */
#include "engine/reflection/textvalue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <type_traits>

namespace engine {

namespace {

// A leading '+' is read as the number's sign; "+-1" is not a number.
std::string_view withoutPlus(std::string_view s) {
    // std::from_chars accepts no '+', so one is dropped here. "+-1" keeps its plus and fails
    // there, where a bare "-1" would have passed; "++1" loses one plus and fails on the other.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

template <class T>
std::errc readWhole(std::string_view s, T& out) {
    s = withoutPlus(s);
    if (s.empty()) return std::errc::invalid_argument;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // from_chars stops quietly at the first character it can't use: "12abc" gives 12 with no
    // error, and only the end pointer shows the leftover.
    if (ec == std::errc() && ptr != end) return std::errc::invalid_argument;
    return ec;
}

template <class T>
std::string shortest(T v) {
    // The shortest form of a double takes about 24 characters at most, so the buffer can't run out
    // and r.ec needs no test.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

template <class T>
Number<T> readNumber(std::string_view text) {
    Number<T> n;
    const std::errc ec = readWhole(text, n.value);
    if (ec == std::errc::result_out_of_range) n.status = NumberStatus::OutOfRange;
    else if (ec != std::errc()) n.status = NumberStatus::NotANumber;
    else if constexpr (std::is_floating_point_v<T>)
        n.status = std::isfinite(n.value) ? NumberStatus::Ok : NumberStatus::NonFinite;
    else n.status = NumberStatus::Ok;
    // "inf" parses without error and leaves an infinity in value; resetting it means a failed read
    // carries 0 whatever the reason.
    if (!n.ok()) n.value = T{};
    return n;
}
template Number<int> readNumber<int>(std::string_view);
template Number<float> readNumber<float>(std::string_view);
template Number<double> readNumber<double>(std::string_view);

std::optional<int> parseInt(std::string_view text) {
    const auto n = readNumber<int>(text);
    return n.ok() ? std::optional(n.value) : std::nullopt;
}

std::optional<float> parseFloat(std::string_view text) {
    const auto n = readNumber<float>(text);
    return n.ok() ? std::optional(n.value) : std::nullopt;
}

std::optional<double> parseDouble(std::string_view text) {
    const auto n = readNumber<double>(text);
    return n.ok() ? std::optional(n.value) : std::nullopt;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "1" || text == "true" || text == "True") return true;
    if (text == "0" || text == "false" || text == "False") return false;
    return std::nullopt;
}

std::optional<std::vector<float>> parseFloats(std::string_view text, std::size_t count) {
    std::vector<float> out;
    std::size_t start = 0;
    // Each pass reads up to the next comma or the end. Empty parts fail in parseFloat, so "1,,2",
    // "1,2," and an empty text are refused whatever the count.
    while (true) {
        const std::size_t comma = text.find(',', start);
        const auto f =
            parseFloat(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (!f) return std::nullopt;
        out.push_back(*f);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

std::optional<Vec3> parseVec3(std::string_view text) {
    const auto c = parseFloats(text, 3);
    if (!c) return std::nullopt;
    return Vec3{(*c)[0], (*c)[1], (*c)[2]};
}

std::optional<std::pair<int, int>> parseIntPair(std::string_view text) {
    const std::size_t gap = text.find_first_of(" ,");
    if (gap == std::string_view::npos) return std::nullopt;
    // A run of separators counts as one gap, so "3 , 20" reads as 3 and 20. The rest is one
    // number: "3 20 5" fails because "20 5" isn't an int.
    const std::size_t second = text.find_first_not_of(" ,", gap);
    if (second == std::string_view::npos) return std::nullopt;
    const auto a = parseInt(text.substr(0, gap));
    const auto b = parseInt(text.substr(second));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

long long leadingInteger(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

float leadingFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

std::string formatFloat(float f) { return shortest(f); }

std::string formatDouble(double d) { return shortest(d); }

std::string formatBool(bool b) { return b ? "true" : "false"; }

std::string formatFloats(std::initializer_list<float> values) {
    std::string text;
    for (float v : values) {
        // Testing for empty text works since a formatted float is never empty; joinTexts must go
        // by index, or {"", "a"} would lose its comma.
        if (!text.empty()) text += ",";
        text += formatFloat(v);
    }
    return text;
}

std::string formatVec3(const Vec3& v) { return formatFloats({v.x, v.y, v.z}); }

std::string joinTexts(const std::vector<std::string>& texts) {
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) text += ",";
        text += texts[i];
    }
    return text;
}

}  // namespace engine
