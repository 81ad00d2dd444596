/*
 * Turns hex colour texts into colours, and lets a table entry replace a caller's default only when
 * it parses in full.
 */
#include "scenes/colourtext.h"

#include <optional>

#include "scenes/contenttable.h"

namespace colourtext {

namespace {

// Gives 0 to 15, or -1, which parse takes as failure.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool parse(const std::string& text, engine::Colour& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so a seven-character text comes out opaque.
    int bytes[4] = {0, 0, 0, 255};
    // Takes the two digits after i: for "#ff8000" i runs 0, 2, 4 and fills in 255, 128, 0.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = hexDigit(text[i + 1]);
        int lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = hi * 16 + lo;
    }
    out = engine::Colour::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

void read(const ContentTable& table, const std::string& key, engine::Colour& out) {
    if (!table.has(key)) return;
    // One line for an entry that is no colour, whether it is a text or not.
    const std::optional<std::string> text = table.at(key).asText();
    if (!text || !parse(*text, out)) table.report("\"" + key + "\" is not a colour (\"#rrggbb\")");
}

}  // namespace colourtext
