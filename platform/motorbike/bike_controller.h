#pragma once

#include "platform/vehicle/arcade_vehicle.h"

namespace plat {

/// The motorbike: lighter and quicker to turn than the car, slidier, and it leans into its turns.
/// Its current speed (`speed()`, units per second along its heading) drives the game's wheel spin.
class BikeController : public ArcadeVehicle {
public:
    static constexpr DriveTuning kBikeTuning{10, 32, 5, 22, 2, 120, 4, 0.45f, 6, 1.2f};

    /// The child that carries the rider and the frame, rolled into the turns (may be absent).
    eng::Ref<eng::Object> leanPivot;
    /// Degrees of lean at full lock and speed.
    float maxLean = 30;
    /// How fast the lean follows the steering, per second.
    float leanRate = 6;

    BikeController() : ArcadeVehicle(kBikeTuning) {}
    BikeController(const BikeController&) = default;

    /// The lean now, degrees; negative leans right.
    float lean() const { return lean_; }

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void afterDrive(float dt) override;

private:
    float lean_ = 0;
};

}  // namespace plat
