/*
 * Feeds typed strings through typedText, and then through an InputField with a character limit,
 * and compares what is kept with a table of expected text. The first test pins the cleaning
 * itself; the second shows that the field stores cleaned text and counts its limit in characters
 * rather than bytes. Both loops print the name of the failing row.
 */
#include "engine/ui/typedtext.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/template.h"
#include "engine/ui/inputfield.h"
#include "support/testgame.h"

using engine::InputField;
using engine::typedText;

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST(UiTypedText, ControlCharactersGoAndBytesThatAreNoUtf8BecomeTheReplacementCharacter) {
    struct Case {
        const char* what;
        std::string typed, kept;
    };
    // Malformed input yields one replacement for each bad byte, not one per broken sequence:
    // \xE4\xB9 is a cut-off three-byte character and gives two. Some literals are split because a
    // hex escape takes in following hex digits, so \x7f directly before a would read as one larger
    // escape.
    const Case cases[] = {
        {"empty", "", ""},
        {"plain", "Vornik", "Vornik"},
        {"line breaks and tab", "Ad\na\r\t!", "Ada!"},
        {"escape sequence", "\x1b[2JAda", "[2JAda"},
        {"nul and DEL",
         std::string("A\0d\x7f"
                     "a",
                     5),
         "Ada"},
        {"C1 control",
         "Ad\xC2\x85"
         "a",
         "Ada"},
        {"right-to-left override",
         "\xE2\x80\xAE"
         "Ada",
         "Ada"},
        {"isolate", "Ada\xE2\x81\xA6", "Ada"},
        {"Hebrew stays", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        {"CJK stays", "『47』乛Vornik", "『47』乛Vornik"},
        {"emoji stays", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"stray continuation",
         "A\x80"
         "da",
         "A" + kReplacement + "da"},
        {"cut short", "Ada\xE4\xB9", "Ada" + kReplacement + kReplacement},
        {"overlong slash", "\xC0\xAF", kReplacement + kReplacement},
        {"surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
        {"no lead byte", "\xFF\xFE", kReplacement + kReplacement},
    };
    for (const Case& c : cases) EXPECT_EQ(typedText(c.typed), c.kept) << c.what;
}

// The name field keeps 16 characters of what is typed, however long or hostile.
TEST(UiTypedText, TheInputFieldKeepsCleanTextWithinItsCharacterLimit) {
    const std::string smile = "\xF0\x9F\x98\x80";
    struct Case {
        const char* what;
        std::string typed, kept;
    };
    // The limit of 16 counts code points: 16 emoji of four bytes each keep 64 bytes, and 16
    // replacement characters take 48.
    const Case cases[] = {
        {"ten thousand characters", std::string(10000, 'W'), std::string(16, 'W')},
        {"controls between letters", "\x1b\x07Player\nOne\x01", "PlayerOne"},
        {"an emoji counts one", repeat(smile, 20), repeat(smile, 16)},
        {"a byte that is no UTF-8 counts one", std::string(20, '\xFF'), repeat(kReplacement, 16)},
    };
    testing_support::TestGame g;
    for (const Case& c : cases) {
        auto* field = engine::createObject("PlayerNameInput")->addComponent<InputField>();
        field->setCharacterLimit(16);
        // type reports true even when the text was cut to the limit.
        EXPECT_TRUE(field->type(c.typed));
        EXPECT_EQ(field->text(), c.kept) << c.what;
    }
}
