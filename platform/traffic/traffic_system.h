#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "platform/traffic/traffic_lane.h"

namespace plat {

/// Drives the scene's traffic: every object tagged `carTag` ("TrafficCar") follows the lane loop it
/// stands nearest to at start, as a kinematic rigid body with a collider (added when the car has
/// none), so rockets hit it and it shoves what it runs into. Cars keep at least `gap` to the car ahead,
/// slow down for corners and speed up again after them.
///
/// A hidden car is skipped (it neither moves nor holds anyone up); shown again, it drives on from where
/// it was hidden. A car destroyed with its object leaves the traffic.
///
/// The traffic owns its cars' placement and writes a car only when it moves: one waiting in a queue is
/// left alone (the physics world need not read it again), and one on a segment's straight, facing along
/// it, has only its position written.
class TrafficSystem : public eng::Component {
public:
    std::vector<TrafficLane> lanes;
    std::string carTag = "TrafficCar";
    /// World units kept from a car's centre to the centre of the car ahead.
    float gap = 9;
    /// Units per second squared.
    float acceleration = 4;
    float braking = 10;
    /// Share of the speed limit kept through a right-angle corner.
    float cornerSlowdown = 0.4f;
    /// World units ahead a driver looks for the next corner.
    float lookAhead = 12;
    /// The box given to a car without a collider; it stands on the lane (its base at the lane's height).
    eng::Vec3 carSize{2, 1.5f, 4};

    TrafficSystem() = default;
    /// A copy has the settings and lanes; it takes on its cars when it starts.
    TrafficSystem(const TrafficSystem& other)
        : Component(other),
          lanes(other.lanes),
          carTag(other.carTag),
          gap(other.gap),
          acceleration(other.acceleration),
          braking(other.braking),
          cornerSlowdown(other.cornerSlowdown),
          lookAhead(other.lookAhead),
          carSize(other.carSize) {}

    struct Car {
        eng::Ref<eng::Object> object;
        std::size_t lane;
        float distance;  // along the lane, world units
        float speed;     // world units per second
        // What the car was last placed at, so an unmoved car is not written again and one driving a
        // segment's straight keeps the rotation it has.
        float placedAt = -1;
        std::size_t segment = 0;              // the one it was placed on
        std::size_t facesAlong = kNoSegment;  // the segment whose straight heading it has, if any
    };
    static constexpr std::size_t kNoSegment = static_cast<std::size_t>(-1);
    /// The cars in the traffic; one destroyed with its object has left it.
    const std::vector<Car>& cars() const {
        dropDestroyedCars();
        return cars_;
    }
    /// Takes on a car made after the start (the traffic's own cars are found at start).
    void addCar(eng::Object& car);

    /// One frame of traffic, `dt` seconds; update() calls it with the frame's game time.
    void advance(float dt);

protected:
    void start() override;
    void update() override;

private:
    /// What each segment of a lane shares among the cars on it: the rotation of a car on its straight,
    /// and its turn (radians) to itself and to the next segment, the corners a driver looks ahead to.
    struct SegmentShape {
        eng::Quat straightHeading;
        float turnWithin;
        float turnToNext;
    };

    void dropDestroyedCars() const;
    float cornerFactor(const Car& car) const;
    void place(Car& car) const;

    std::vector<LanePath> paths_;
    std::vector<std::vector<SegmentShape>> shapes_;  // by lane, then segment
    mutable std::vector<Car> cars_;                  // cars destroyed since the last look are dropped lazily
    std::vector<std::vector<Car*>> byLane_;          // scratch, kept to spare allocations each frame
};

}  // namespace plat
