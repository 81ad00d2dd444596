/*
 * Turns text into numbers, flags and vectors, and back. The strict number parsers go through
 * readNumberAs, which turns the error code from readWhole into a status; the parse functions then
 * reduce that to a value or nothing. Formatting looks for the shortest text that reads back as the
 * same value. Floating-point work uses <charconv> or the C library, chosen when the code is built,
 * and vectors are comma-joined runs of the single-float functions.
 */
#include "engine/reflection/textvalue.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

namespace {

// A leading '+' is read as the number's sign; "+-1" is not a number.
std::string_view withoutPlus(std::string_view s) {
    // A lone "+" is left as it is, so it fails later as not a number instead of becoming empty
    // text.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

// Floating-point text through <charconv> where the standard library has it; the browser
// build's library lacks it, and reads and writes the same text through the C library.
#if defined(__cpp_lib_to_chars)
constexpr bool kFloatCharconv = true;
#else
constexpr bool kFloatCharconv = false;
#endif

// As from_chars reads a float: no leading space, no hexadecimal, the whole text a number.
template <class T>
std::errc readFloatWithC(std::string_view s, T& out) {
    // The C functions need a terminating null, which a string_view does not promise. The text must
    // not be empty here, since its first character is read at once; readWhole checks that.
    const std::string text(s);
    const char* digits = text.c_str() + ((text[0] == '-' || text[0] == '+') ? 1 : 0);
    // strtod by itself would skip leading spaces and read "0x10" as 16, so both forms are turned
    // away before the call.
    if (std::isspace(static_cast<unsigned char>(text[0])) || digits[0] == '+' || digits[0] == '-' ||
        (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
        return std::errc::invalid_argument;
    char* end = nullptr;
    // The C functions set errno on a range error but never clear it, so an old ERANGE would
    // otherwise be taken for this number's.
    errno = 0;
    const T v = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &end))
                                         : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return std::errc::invalid_argument;
    // Trailing text is tested before the range. As with from_chars, the number read so far is
    // still stored, so "12abc" leaves 12 in `out` beside the error.
    if (end != text.c_str() + text.size()) {
        out = v;
        return std::errc::invalid_argument;
    }
    if (errno == ERANGE) return std::errc::result_out_of_range;
    out = v;
    return std::errc();
}

// `withC` matters only for floating-point types; integers go through from_chars whatever its
// value.
template <class T>
std::errc readWhole(std::string_view s, T& out, bool withC = !kFloatCharconv) {
    s = withoutPlus(s);
    if (s.empty()) return std::errc::invalid_argument;
    // Decided at compile time, so the floating-point from_chars call below is not instantiated
    // where the library has none.
    if constexpr (std::is_floating_point_v<T> && !kFloatCharconv) {
        return readFloatWithC(s, out);
    } else {
        if constexpr (std::is_floating_point_v<T>) {
            if (withC) return readFloatWithC(s, out);
        }
        const char* end = s.data() + s.size();
        auto [ptr, ec] = std::from_chars(s.data(), end, out);
        // from_chars is content with a numeric prefix, so stopping before the end has to be made
        // an error here.
        if (ec == std::errc() && ptr != end) return std::errc::invalid_argument;
        return ec;
    }
}

// The fewest significant digits that read back as the same value.
template <class T>
std::string shortestWithC(T v) {
    char buf[64];
    // 9 significant digits are enough to tell any two floats apart, and 17 any two doubles, so the
    // loop needs no more.
    constexpr int kMostDigits = std::is_same_v<T, float> ? 9 : 17;
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        T back{};
        // NaN never equals itself, so it runs through every precision and keeps the last text.
        if (readFloatWithC(buf, back) == std::errc() && back == v) break;
    }
    // A whole number is written whole ("100", not "1e+02") where that is no longer.
    std::string text = buf;
    // 100 first comes out as "1e+02" and is replaced by the shorter "100", while 100000 stays
    // "1e+05" because six characters are more than five. The 1e15 bound also keeps the digits well
    // within `whole`.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        char whole[32];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
        if (std::string(whole).size() <= text.size()) text = whole;
    }
    return text;
}

template <class T>
std::string shortest(T v) {
    if constexpr (std::is_floating_point_v<T> && !kFloatCharconv) {
        return shortestWithC(v);
    } else {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }
}

template <class T>
Number<T> readNumberAs(std::string_view text, bool withC) {
    Number<T> n;
    const std::errc ec = readWhole(text, n.value, withC);
    // For a float, "1e999" is OutOfRange, "inf" parses but is NonFinite, and "12abc" is
    // NotANumber.
    if (ec == std::errc::result_out_of_range) n.status = NumberStatus::OutOfRange;
    else if (ec != std::errc()) n.status = NumberStatus::NotANumber;
    else if constexpr (std::is_floating_point_v<T>)
        n.status = std::isfinite(n.value) ? NumberStatus::Ok : NumberStatus::NonFinite;
    else n.status = NumberStatus::Ok;
    // Drops a partly read or non-finite value, so a failed read always carries zero.
    if (!n.ok()) n.value = T{};
    return n;
}

}  // namespace

template <class T>
Number<T> readNumber(std::string_view text) {
    return readNumberAs<T>(text, !kFloatCharconv);
}
// The template is defined only in this source file, so other sources can link just the types
// instantiated here.
template Number<int> readNumber<int>(std::string_view);
template Number<float> readNumber<float>(std::string_view);
template Number<double> readNumber<double>(std::string_view);

template <class T>
Number<T> readNumberWithC(std::string_view text) {
    return readNumberAs<T>(text, true);
}
template Number<float> readNumberWithC<float>(std::string_view);
template Number<double> readNumberWithC<double>(std::string_view);

std::string formatFloatWithC(float f) { return shortestWithC(f); }
std::string formatDoubleWithC(double d) { return shortestWithC(d); }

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

// Only these exact spellings count; "TRUE" or " 1" gives nothing.
std::optional<bool> parseBool(std::string_view text) {
    if (text == "1" || text == "true" || text == "True") return true;
    if (text == "0" || text == "false" || text == "False") return false;
    return std::nullopt;
}

std::optional<std::vector<float>> parseFloats(std::string_view text, std::size_t count) {
    std::vector<float> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const auto f =
            parseFloat(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // An empty piece is not a number, so "1,,3" and a trailing comma as in "1,2," both fail,
        // as does empty text.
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
    // Skips a whole run of separators, so "3 , 4" gives 3 and 4. Text after the second number
    // makes parseInt fail, and a leading separator leaves the first piece empty, which fails too.
    const std::size_t second = text.find_first_not_of(" ,", gap);
    if (second == std::string_view::npos) return std::nullopt;
    const auto a = parseInt(text.substr(0, gap));
    const auto b = parseInt(text.substr(second));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// Lenient, unlike parseInt: leading spaces are skipped, "12abc" gives 12, and text without a
// leading number gives 0.
long long leadingInteger(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

float leadingFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

std::string formatFloat(float f) { return shortest(f); }

std::string formatDouble(double d) { return shortest(d); }

std::string formatBool(bool b) { return b ? "true" : "false"; }

std::string formatFloats(std::initializer_list<float> values) {
    std::string text;
    for (float v : values) {
        // Empty text can mark the first value because a formatted float is never empty.
        if (!text.empty()) text += ",";
        text += formatFloat(v);
    }
    return text;
}

std::string formatVec3(const Vec3& v) { return formatFloats({v.x, v.y, v.z}); }

std::string joinTexts(const std::vector<std::string>& texts) {
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Goes by index, since entries may be empty: "" and "a" must join as ",a".
        if (i > 0) text += ",";
        text += texts[i];
    }
    return text;
}

}  // namespace engine
