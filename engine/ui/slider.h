// A value between min and max. Setting a different value fires the change
// event with the new value; setting the same value does not.
#pragma once
#include "engine/core/listenerlist.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
    FPS_COMPONENT(Slider)
public:
    Slider();
    static const FieldTable& publishedFields();

    float value() const { return value_; }
    // Clamped to [min, max] (and rounded when wholeNumbers); fires on change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Re-clamps the value (firing the event if that changes it).
    void setRange(float min, float max);
    bool wholeNumbers = false;
    // value as a fraction of the range, 0..1.
    float normalizedValue() const;

    ListenerId addListener(std::function<void(float)> fn) { return onValueChanged_.add(std::move(fn)); }
    bool removeListener(ListenerId id) { return onValueChanged_.remove(id); }
    void removeAllListeners() { onValueChanged_.clear(); }

private:
    float fit(float v) const;
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    ListenerList<float> onValueChanged_;
};

}  // namespace engine
