#include "engine/ui/inputfield.h"

#include <algorithm>

#include "engine/ui/typedtext.h"

namespace engine {

const FieldTable& InputField::publishedFields() {
    using C = InputField;
    static const FieldTable table = publish<C>({
        {Selectable::publishedFields()},
        {"text", [](const C& c) { return c.text_; }, [](C& c, const std::string& t) { c.setText(t); }},
        {"characterLimit", [](const C& c) { return c.limit_; }, [](C& c, int v) { c.setCharacterLimit(v); }},
    });
    return table;
}

void InputField::setText(const std::string& t) {
    // What is typed is kept and shown as valid UTF-8 without control characters, so a name
    // never breaks a line, the log or the screen, and the limit counts what is shown.
    std::string next = cut(typedText(t), limit_);
    if (next == text_) return;
    text_ = std::move(next);
    onChanged_.call(this, text_);
}

void InputField::setCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    // Cuts the held text to the new limit, firing the change event if it got shorter.
    setText(text_);
}

bool InputField::type(const std::string& t) {
    if (!usable()) return false;
    // Replaces the whole text rather than appending to it.
    setText(t);
    endEdit();
    return true;
}

void InputField::endEdit() { onEndEdit_.call(this, text_); }

void InputField::removeAllListeners() {
    onChanged_.clear();
    onEndEdit_.clear();
}

std::string InputField::cut(const std::string& utf8, int limit) {
    if (limit <= 0) return utf8;
    size_t i = 0;
    int count = 0;
    while (i < utf8.size() && count < limit) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length; an unrecognised byte counts as one character.
        // With limit 2, "é1x" takes two bytes, then one, and returns "é1".
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut short at the end of the text counts as what is there.
        i = std::min(utf8.size(), i + len);
        ++count;
    }
    return utf8.substr(0, i);
}

}  // namespace engine
