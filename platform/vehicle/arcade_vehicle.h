#pragma once

#include "engine/base/signal.h"
#include "engine/core/component.h"
#include "platform/vehicle/arcade_drive.h"

namespace plat {

/// A wheeled vehicle driven on the rigid body of its object by `arcadeDrive`, every physics step, from
/// its control struct. The shared part of the car and the motorbike.
///
/// Its colliders get no friction: the wheels roll, and the drive rule alone decides the grip.
/// Without `canControl` it ignores its controls and rolls to a stop. Disabling the component stops its
/// driving altogether and leaves the body to physics (as flight does). A kinematic body is not driven.
class ArcadeVehicle : public eng::Component {
public:
    VehicleControls controls;
    /// Lets the player drive; without it the controls are ignored.
    bool canControl = true;
    DriveTuning tuning;
    /// World units below the object's origin within which the ground counts as under the wheels.
    float groundProbe = 1;
    /// How fast a tilted body rights itself, per second (after a flight, a bump).
    float uprightRate = 4;

    /// Speed along the heading, world units per second; negative while reversing. Read every frame.
    float speed() const;
    /// Whether the wheels touched the ground at the last physics step.
    bool isGrounded() const { return grounded_; }

protected:
    explicit ArcadeVehicle(DriveTuning defaults) : tuning(defaults) {}
    /// A copy drives its own body once enabled; it does not share the original's step subscription.
    ArcadeVehicle(const ArcadeVehicle& other);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    /// After each driven step, for what a kind of vehicle adds (a motorbike's lean). `dt` in seconds.
    virtual void afterDrive(float) {}

private:
    void drive(float dt);

    eng::Connection stepConnection_;
    bool grounded_ = false;
};

}  // namespace plat
