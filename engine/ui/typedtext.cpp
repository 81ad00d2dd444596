/*
 * Filters text in one pass: decode checks the sequence at each position, and typedText then copies
 * it, drops it as a control character, or writes U+FFFD for a single bad byte.
 */
#include "engine/ui/typedtext.h"

namespace engine {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when the bytes there are not one.
size_t decode(std::string_view s, size_t at, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(s[at]);
    size_t len;
    char32_t least;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        len = 2, least = 0x80, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3, least = 0x800, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4, least = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop, so a sequence cut off by the end of the text is not read past it.
    if (at + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[at + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, and are refused here.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

bool isControlCharacter(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

std::string typedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t len = decode(text, i, cp);
        if (len == 0) {
            out += kReplacement;
            // Steps one byte, not the length the lead byte announced, so a good character after a
            // broken sequence survives: E2 41 gives U+FFFD, then A.
            ++i;
            continue;
        }
        if (!isControlCharacter(cp)) out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace engine
