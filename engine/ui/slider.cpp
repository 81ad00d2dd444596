/*
 * Passes each new value through fit, then lets setValue compare the result with the old one and
 * call the listeners only on a difference. setRange, the published setters and the SetValue
 * operation all end in setValue.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

const FieldTable& Slider::publishedFields() {
    using C = Slider;
    static const FieldTable table = publish<C>({
        {Selectable::publishedFields()},
        FPS_FIELD(C, wholeNumbers),
        // Through the setters, so a value set from outside fires the event as a drag would.
        {"value", [](const C& c) { return c.value_; }, [](C& c, float v) { c.setValue(v); }},
        {"minValue", [](const C& c) { return c.min_; }, [](C& c, float v) { c.setRange(v, std::max(v, c.max_)); }},
        {"maxValue", [](const C& c) { return c.max_; }, [](C& c, float v) { c.setRange(std::min(c.min_, v), v); }},
    });
    return table;
}

Slider::Slider() {
    operation("SetValue", [this](const Value& v) { setValue(v.asFloat()); });
}

void Slider::setValue(float v) {
    float next = fit(v);
    if (next == value_) return;
    // Stored before the call, so a listener that reads value() sees the new one.
    value_ = next;
    onValueChanged_.call(this, value_);
}

void Slider::setValueWithoutNotify(float v) { value_ = fit(v); }

void Slider::setRange(float min, float max) {
    if (max < min) std::swap(min, max);
    // Both ends are stored first because fit reads them: value 5 in 0..10, narrowed to 0..3,
    // becomes 3 and fires once.
    min_ = min;
    max_ = max;
    setValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

float Slider::fit(float v) const {
    // NaN would pass through the clamp and never compare equal to value_, so the old value is kept
    // instead.
    if (std::isnan(v)) return value_;
    v = std::clamp(v, min_, max_);
    return wholeNumbers ? std::round(v) : v;
}

}  // namespace engine
