/*
 * Keeps a list of options and the index of the chosen one. Index changes are clamped through fit,
 * so the value stays a valid index, or 0 for an empty list.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

namespace engine {

const FieldTable& Dropdown::publishedFields() {
    using C = Dropdown;
    static const FieldTable table = publish<C>({
        {Selectable::publishedFields()},
        {"value", [](const C& c) { return c.value_; }, [](C& c, int v) { c.setValue(v); }},
    });
    return table;
}

Dropdown::Dropdown() {
    operation("SetValue", [this](const Value& v) { setValue(v.asInt()); });
}

void Dropdown::setOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    // Value 4 with three new options becomes 2, and no change event is fired.
    value_ = fit(value_);
}

void Dropdown::addOption(std::string text, Picture picture) {
    options_.push_back({std::move(text), std::move(picture)});
}

void Dropdown::clearOptions() {
    options_.clear();
    value_ = 0;
}

void Dropdown::setValue(int index) {
    int next = fit(index);
    // Compared after clamping: with three options and 2 chosen, asking for 9 fires nothing.
    if (next == value_) return;
    value_ = next;
    onValueChanged_.call(this, value_);
}

void Dropdown::setValueWithoutNotify(int index) { value_ = fit(index); }

std::string Dropdown::captionText() const {
    return options_.empty() ? std::string() : options_[static_cast<size_t>(value_)].text;
}

void Dropdown::setExpanded(bool open) { expanded_ = open && usable() && !options_.empty(); }

int Dropdown::fit(int index) const {
    if (options_.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

}  // namespace engine
