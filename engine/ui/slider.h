#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_event.h"

namespace eng {

/// A bar showing a value within [minValue, maxValue] (the loading bar). Every value it takes is
/// clamped into the range, so adding steps past the end lands exactly on `maxValue`.
class Slider : public Component {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// Sets the range (min <= max) and clamps the value into it.
    void setRange(float min, float max);

    float value() const { return value_; }
    /// Clamps `v` into the range; a value that is not a number is refused with a log line.
    void setValue(float v);
    /// The value as a fraction of the range, 0..1 (0 for an empty range).
    float normalizedValue() const;

    /// Called with the new value each time the value changes.
    UiEvent<float> onValueChanged;

    void remapReferences(ReferenceRemap& remap) override { onValueChanged.remapReferences(remap); }

private:
    void assign(float v);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace eng
