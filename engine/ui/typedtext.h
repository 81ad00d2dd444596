// Text a player types (or an edited store holds) made safe to keep and show:
// valid UTF-8 with no control characters. Letters of every script stay, right-
// to-left ones included; only the invisible characters that act on the text
// around them go.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// `text` with each byte that is not part of valid UTF-8 (a stray continuation, a
// sequence cut short, an overlong form, a surrogate, past U+10FFFF) replaced by U+FFFD, and
// without control characters: C0 (tab and line breaks too: a name is one line), DEL, C1 and
// the direction overrides, embeddings and isolates (U+202A to U+202E, U+2066 to U+2069) that
// would turn the rest of a line round.
std::string typedText(std::string_view text);

// True for a code point typedText removes.
bool isControlCharacter(char32_t cp);

}  // namespace engine
