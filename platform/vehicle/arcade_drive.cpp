#include "platform/vehicle/arcade_drive.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"

namespace plat {

namespace {

float longitudinal(const DriveTuning& tuning, const VehicleControls& controls, float speed, float dt) {
    const float throttle = eng::Clamp01(controls.throttle);
    const float brake = eng::Clamp01(controls.brake);
    if (throttle > 0) {
        // Past top speed (downhill, pushed) the throttle only holds it; coasting brings it back.
        if (speed < tuning.topSpeed)
            speed = std::min(speed + tuning.acceleration * throttle * dt, tuning.topSpeed);
        else
            speed = eng::MoveTowards(speed, tuning.topSpeed, tuning.coastDeceleration * dt);
    }
    if (brake > 0) {
        // Moving forwards the pedal brakes to a stop; from a standstill it reverses.
        if (speed > 0)
            speed = std::max(speed - tuning.braking * brake * dt, 0.0f);
        else
            speed = std::max(speed - tuning.acceleration * brake * dt, -tuning.reverseSpeed);
    }
    if (throttle == 0 && brake == 0) speed = eng::MoveTowards(speed, 0, tuning.coastDeceleration * dt);
    if (controls.handbrake) speed = eng::MoveTowards(speed, 0, tuning.braking * 0.5f * dt);
    return speed;
}

}  // namespace

DriveStep arcadeDrive(const DriveTuning& tuning, const VehicleControls& controls, eng::Vec3 velocity, eng::Vec3 forward,
                      float dt) {
    const eng::Vec3 heading = eng::normalized({forward.x, 0, forward.z});
    if (heading == eng::Vec3::zero()) return {velocity, 0};  // nose straight up or down: nothing to drive
    const eng::Vec3 right = eng::cross(eng::Vec3::up(), heading);

    const float speed = longitudinal(tuning, controls, eng::dot(velocity, heading), dt);
    const float grip = controls.handbrake ? tuning.handbrakeGrip : tuning.grip;
    const float slide = eng::dot(velocity, right) * std::max(0.0f, 1 - grip * dt);

    const float absSpeed = std::fabs(speed);
    const float steerable = eng::Clamp01(absSpeed / std::max(tuning.fullSteerSpeed, 1e-3f)) *
                            eng::Lerp(1, tuning.highSpeedSteer, absSpeed / std::max(tuning.topSpeed, 1e-3f));
    // Reversing turns the other way round, as a car does.
    const float direction = speed < 0 ? -1.0f : 1.0f;
    const float yawRate = eng::Clamp(controls.steer, -1, 1) * tuning.steerRate * steerable * direction;

    return {heading * speed + right * slide + eng::Vec3{0, velocity.y, 0}, yawRate};
}

}  // namespace plat
