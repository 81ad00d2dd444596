// A text input. The character limit counts characters, not bytes (names may
// hold any script), and 0 means no limit.
#pragma once
#include <string>

#include "engine/core/listenerlist.h"
#include "engine/ui/selectable.h"

namespace engine {

class InputField : public Selectable {
    FPS_COMPONENT(InputField)
public:
    static const FieldTable& publishedFields();

    const std::string& text() const { return text_; }
    // Made typedText (typedtext.h), then cut to the limit; fires the change event when the text changes.
    void setText(const std::string& t);
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int limit);
    // What a finger typing would do: only when usable(); then ends the edit.
    bool type(const std::string& t);
    // Fires the end-edit event with the current text.
    void endEdit();
    // Typed text goes here (the pointer router sets it; the renderer shows a caret).
    bool focused = false;

    ListenerId addChangeListener(std::function<void(const std::string&)> fn) { return onChanged_.add(std::move(fn)); }
    ListenerId addEndEditListener(std::function<void(const std::string&)> fn) { return onEndEdit_.add(std::move(fn)); }
    void removeAllListeners();

    // First `limit` characters of UTF-8 text (0: all of it); never splits a character.
    static std::string cut(const std::string& utf8, int limit);

private:
    std::string text_;
    int limit_ = 0;
    ListenerList<const std::string&> onChanged_;
    ListenerList<const std::string&> onEndEdit_;
};

}  // namespace engine
