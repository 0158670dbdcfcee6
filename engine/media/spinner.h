#pragma once

#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace eng {

/// Turns its object steadily about one of its own axes: rotors, propellers, anything that only has to
/// look busy. Runs on the game clock, so a paused game stops the rotor too.
class Spinner : public Component {
public:
    /// The local axis turned about, as Euler axes: (0, 1, 0) is yaw, (0, 0, 1) roll.
    Vec3 axis = Vec3::up();
    /// Degrees per second of game time.
    float degreesPerSecond = 720;

    Spinner() = default;
    Spinner(Vec3 axis, float degreesPerSecond) : axis(axis), degreesPerSecond(degreesPerSecond) {}
    Spinner(const Spinner&) = default;

protected:
    void update() override;
};

}  // namespace eng
