#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace plat {

/// The standard elastic ease-out: from 0 at t = 0 it shoots past 1, swings back and settles on
/// exactly 1 at t = 1. `t` is clamped to 0..1.
float easeOutElastic(float t);

/// Moves one local coordinate of its object, the tweens started with `tweenLocalAxis`. Runs on the
/// game clock: a tween waits and moves only while game time passes and its object is active.
class TweenRunner : public eng::Component {
public:
    /// Starts moving local coordinate `axis` (0 x, 1 y, 2 z) to `to` over `duration` seconds, after
    /// `delay` seconds. The start value is the coordinate when the move begins.
    void add(int axis, float to, float duration, float delay);
    std::size_t running() const { return tweens_.size(); }

protected:
    void update() override;

private:
    struct Tween {
        int axis;
        float to;
        float duration;
        double begins;  // game time the move starts
        bool started = false;
        float from = 0;
    };
    std::vector<Tween> tweens_;
};

/// Moves local axis "x", "y" or "z" of `object` to `to` over `duration` seconds after `delay` seconds,
/// with the elastic ease-out. Another axis name is refused with a log line (returns false).
bool tweenLocalAxis(eng::Object& object, std::string_view axis, float to, float duration, float delay = 0);

}  // namespace plat
