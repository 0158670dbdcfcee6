#pragma once

#include "platform/vehicle/arcade_vehicle.h"

namespace plat {

/// The road vehicle (car or truck): quick off the mark, a high top speed, sure-footed grip.
class CarController : public ArcadeVehicle {
public:
    static constexpr DriveTuning kCarTuning{};
    CarController() : ArcadeVehicle(kCarTuning) {}
    CarController(const CarController&) = default;
};

}  // namespace plat
