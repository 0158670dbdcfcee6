#pragma once

#include <cstdint>

#include "engine/base/signal.h"

namespace eng {

/// The game clock and the real clock of one run.
///
/// Each frame starts with `beginFrame`. Game time advances by the unscaled frame time times the time
/// scale, so at time scale 0 it stands still while unscaled and real time go on. A new time scale takes
/// effect from the next frame: the current frame keeps the frame time it began with.
class Clock {
public:
    /// The physics step, in seconds of game time.
    static constexpr float kFixedDeltaTime = 0.02f;
    /// Two instants closer than this (seconds) count as the same; 150 frames of 1/60 s make exactly 2.5 s.
    static constexpr double kEpsilon = 1e-6;

    /// Starts the next frame. `unscaledDelta`: seconds the frame covers (the fixed step headless, the
    /// measured and capped frame time in a window); `realElapsed`: wall seconds since the last frame.
    void beginFrame(double unscaledDelta, double realElapsed);

    float timeScale() const { return timeScale_; }
    /// Negative or non-finite values are refused (returns false) and the scale stays as it was.
    bool setTimeScale(float scale);

    /// Scaled seconds of the current frame (0 while the time scale is 0).
    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    /// Game time in seconds since the run began, at the start of the current frame.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    /// Number of the current frame; the first frame is 1, 0 before any frame ran.
    std::int64_t frameCount() const { return frameCount_; }

    /// Reports every change of the time scale with the new value.
    Signal<float> timeScaleChanged;

private:
    float timeScale_ = 1.0f;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double realtime_ = 0;
    std::int64_t frameCount_ = 0;
};

}  // namespace eng
