#include "engine/ui/slider.h"

#include <cassert>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"

namespace eng {

void Slider::setRange(float min, float max) {
    assert(min <= max && "a slider's range runs from min up to max");
    min_ = min;
    max_ = max;
    assign(value_);
}

void Slider::setValue(float v) {
    if (!std::isfinite(v)) {
        runtime().log().error("Slider on '" + object().name() + "': value " + std::to_string(v) + " refused");
        return;
    }
    assign(v);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::assign(float v) {
    const float clamped = Clamp(v, min_, max_);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.invoke(value_);
}

}  // namespace eng
