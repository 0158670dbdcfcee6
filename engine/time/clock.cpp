#include "engine/time/clock.h"

#include <cmath>

namespace eng {

void Clock::beginFrame(double unscaledDelta, double realElapsed) {
    ++frameCount_;
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta;
    realtime_ += realElapsed;
}

bool Clock::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) return false;
    if (scale == timeScale_) return true;
    timeScale_ = scale;
    timeScaleChanged.emit(scale);
    return true;
}

}  // namespace eng
