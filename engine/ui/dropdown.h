// A drop-down list of options; the value is the chosen index. Choosing a
// different index fires the change event; the same index does not.
#pragma once
#include <string>
#include <vector>

#include "engine/core/listenerlist.h"
#include "engine/ui/picture.h"
#include "engine/ui/selectable.h"

namespace engine {

struct DropdownOption {
    std::string text;
    Picture picture;
};

class Dropdown : public Selectable {
    FPS_COMPONENT(Dropdown)
public:
    Dropdown();
    static const FieldTable& publishedFields();

    const std::vector<DropdownOption>& options() const { return options_; }
    // Keeps the value, clamped into the new list.
    void setOptions(std::vector<DropdownOption> options);
    void addOption(std::string text, Picture picture = {});
    void clearOptions();

    int value() const { return value_; }
    // Clamped to the options (0 when there are none); fires on change.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // The text of the chosen option, empty when there are none.
    std::string captionText() const;

    // The option list is open: a press on the drop-down opens it, choosing an option or a
    // press anywhere else closes it. It opens only while usable and holding options.
    bool expanded() const { return expanded_; }
    void setExpanded(bool open);
    void onDisable() override { expanded_ = false; }

    ListenerId addListener(std::function<void(int)> fn) { return onValueChanged_.add(std::move(fn)); }
    bool removeListener(ListenerId id) { return onValueChanged_.remove(id); }
    void removeAllListeners() { onValueChanged_.clear(); }

private:
    int fit(int index) const;
    std::vector<DropdownOption> options_;
    int value_ = 0;
    bool expanded_ = false;
    ListenerList<int> onValueChanged_;
};

}  // namespace engine
