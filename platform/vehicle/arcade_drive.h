#pragma once

#include "engine/math/vec3.h"

namespace plat {

/// What the driver asks of a vehicle: written by the on-screen pedals, keys or a test, read by the
/// vehicle every physics step.
struct VehicleControls {
    float throttle = 0;  ///< 0..1
    float brake = 0;     ///< 0..1; held at a standstill it reverses
    float steer = 0;     ///< -1 (full left) .. 1 (full right)
    bool handbrake = false;
};

/// How a vehicle drives. Speeds in world units per second, rates per second.
struct DriveTuning {
    float acceleration = 8;  ///< units/s^2 at full throttle
    float topSpeed = 30;
    float reverseSpeed = 8;
    float braking = 20;           ///< units/s^2 at full brake
    float coastDeceleration = 2;  ///< units/s^2 rolling with no pedal held
    float steerRate = 90;         ///< degrees/s of turn at full lock
    float fullSteerSpeed = 5;     ///< below this speed steering fades out: a car at rest does not turn
    float highSpeedSteer = 0.5f;  ///< share of the steering left at top speed: fast means wide turns
    float grip = 8;               ///< how fast sliding sideways is taken out (per second)
    float handbrakeGrip = 1.5f;   ///< the same while the handbrake is held: the tail slides out
};

/// One physics step of arcade driving.
struct DriveStep {
    /// The vehicle's new world velocity (its vertical part untouched: gravity keeps it on the road).
    eng::Vec3 velocity;
    /// Turn about the world's up axis, degrees per second; positive turns right.
    float yawRate = 0;
};

/// The driving rule shared by every wheeled vehicle: pedals change the speed along the heading, grip
/// takes out the sideways slide so the vehicle follows its nose instead of skating like on ice, and
/// steering turns it at a rate that depends on its speed. `forward` is the vehicle's heading; `dt` the
/// step in seconds. Called each physics step while the vehicle is on the ground.
DriveStep arcadeDrive(const DriveTuning& tuning, const VehicleControls& controls, eng::Vec3 velocity, eng::Vec3 forward,
                      float dt);

}  // namespace plat
