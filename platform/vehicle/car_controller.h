#pragma once

#include "platform/vehicle/arcade_vehicle.h"

namespace plat {

/// The road vehicle (car or truck): quick off the mark (town speed, 17 a second, in about two seconds),
/// a high top speed, sure-footed grip and a tight turn at town speed.
class CarController : public ArcadeVehicle {
public:
    static constexpr DriveTuning kCarTuning{.acceleration = 9,
                                            .topSpeed = 30,
                                            .reverseSpeed = 8,
                                            .braking = 24,
                                            .coastDeceleration = 2,
                                            .steerRate = 120,
                                            .fullSteerSpeed = 3,
                                            .highSpeedSteer = 0.7f,
                                            .grip = 10,
                                            .handbrakeGrip = 1.5f};
    CarController() : ArcadeVehicle(kCarTuning) {}
    CarController(const CarController&) = default;
};

}  // namespace plat
