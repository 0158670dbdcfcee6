#include "platform/traffic/traffic_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace plat {

namespace {

// A car's heading is the chord between points this far behind and ahead of it: it swings round a
// corner instead of snapping to the next segment.
constexpr float kHeadingReach = 1.5f;

float turnBetween(eng::Vec3 a, eng::Vec3 b) { return std::acos(eng::Clamp(eng::dot(a, b), -1, 1)); }

/// Orders a lane's cars by distance, as a stable sort would. Cars keep their order round the loop, so
/// they mostly come in order but for where the loop closes: turned round there, they are sorted in one
/// pass. Anything else, or cars at equal distances (whose order the stable sort keeps), is sorted.
void sortAlongLane(std::vector<TrafficSystem::Car*>& order) {
    const auto notBefore = [](const TrafficSystem::Car* a, const TrafficSystem::Car* b) {
        return !(a->distance < b->distance);
    };
    const auto split = std::adjacent_find(order.begin(), order.end(), notBefore);
    if (split == order.end()) return;
    const auto rest = split + 1;
    if (std::adjacent_find(rest, order.end(), notBefore) == order.end() && !notBefore(order.back(), order.front())) {
        std::rotate(order.begin(), rest, order.end());
        return;
    }
    std::stable_sort(order.begin(), order.end(), [](const TrafficSystem::Car* a, const TrafficSystem::Car* b) {
        return a->distance < b->distance;
    });
}

}  // namespace

void TrafficSystem::start() {
    paths_.clear();
    shapes_.clear();
    for (const TrafficLane& lane : lanes) {
        const LanePath& path = paths_.emplace_back(lane.points);
        std::vector<SegmentShape>& shapes = shapes_.emplace_back();
        const auto& segments = path.segments();
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const LanePath::Segment& s = segments[i];
            const eng::Vec3 next = segments[(i + 1) % segments.size()].direction;
            shapes.push_back({eng::lookRotation(s.to - s.from), turnBetween(s.direction, s.direction),
                              turnBetween(s.direction, next)});
        }
    }
    if (std::none_of(paths_.begin(), paths_.end(), [](const LanePath& p) { return !p.empty(); })) {
        runtime().log().error("TrafficSystem on '" + object().name() + "' has no lane to drive on");
        return;
    }
    // Cars hidden at start are taken on too: they join the traffic when shown.
    std::vector<eng::Object*> found;
    scene().forEachObject([&](eng::Object& o) {
        if (o.compareTag(carTag)) found.push_back(&o);
    });
    for (eng::Object* car : found) addCar(*car);
}

void TrafficSystem::addCar(eng::Object& car) {
    if (std::any_of(cars_.begin(), cars_.end(), [&](const Car& c) { return c.object == &car; })) return;
    float nearest = std::numeric_limits<float>::max();
    Car entry{&car, 0, 0, 0};
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (paths_[i].empty()) continue;
        float off = 0;
        const float along = paths_[i].project(car.transform().position(), &off);
        if (off < nearest) {
            nearest = off;
            entry.lane = i;
            entry.distance = along;
        }
    }
    if (nearest == std::numeric_limits<float>::max()) return;  // no lanes yet

    auto* body = car.getComponent<eng::RigidBody>();
    if (!body) body = car.addComponent<eng::RigidBody>();
    body->setIsKinematic(true);
    if (!car.getComponent<eng::Collider>())
        car.addComponent<eng::BoxCollider>(carSize)->setCenter({0, carSize.y / 2, 0});
    cars_.push_back(entry);
    place(cars_.back());
}

void TrafficSystem::update() { advance(runtime().clock().deltaTime()); }

void TrafficSystem::advance(float dt) {
    if (!(dt > 0)) return;
    // Destroyed cars are dropped and the shown ones listed by lane in one pass: a thousand cars'
    // objects are worth reaching only once.
    byLane_.resize(paths_.size());
    for (auto& lane : byLane_) lane.clear();
    std::size_t kept = 0;
    for (Car& car : cars_) {
        const eng::Object* object = car.object;  // null once destroyed
        if (!object) continue;
        Car& keep = cars_[kept++];
        if (&keep != &car) keep = std::move(car);
        if (object->activeInHierarchy()) byLane_[keep.lane].push_back(&keep);
    }
    cars_.erase(cars_.begin() + static_cast<std::ptrdiff_t>(kept), cars_.end());

    for (std::size_t l = 0; l < byLane_.size(); ++l) {
        std::vector<Car*>& order = byLane_[l];
        if (order.empty()) continue;
        const LanePath& path = paths_[l];
        const float limit = lanes[l].speedLimit;
        sortAlongLane(order);
        const std::size_t n = order.size();
        for (std::size_t k = 0; k < n; ++k) {
            Car& car = *order[k];
            // The car ahead on the loop; the last one's is the first, one lap on. Cars ahead are moved
            // after this one (or, for the last, already moved forwards), so the gap only grows meanwhile.
            float room = std::numeric_limits<float>::max();
            if (n > 1) {
                const float ahead = k + 1 < n ? order[k + 1]->distance : order[0]->distance + path.length();
                room = ahead - car.distance - gap;
            }
            // The fastest speed from which the car can still stop within the room it has.
            const float stoppable = std::sqrt(std::max(0.0f, 2 * braking * room));
            // With no room at all it stops whatever the road ahead does, so a queue looks for no corners.
            const bool blocked = stoppable == 0 && limit >= 0 && cornerSlowdown >= 0;
            const float target = blocked ? 0.0f : std::min(limit * cornerFactor(car), stoppable);
            car.speed = eng::MoveTowards(car.speed, target, (target > car.speed ? acceleration : braking) * dt);
            const float step = std::min(car.speed * dt, std::max(room, 0.0f));
            car.distance = path.wrap(car.distance + step);
            place(car);
        }
    }
}

float TrafficSystem::cornerFactor(const Car& car) const {
    const LanePath& path = paths_[car.lane];
    const std::size_t here = path.segmentAt(car.distance, car.segment);
    const std::size_t ahead = path.segmentAt(car.distance + lookAhead, here);
    const SegmentShape& shape = shapes_[car.lane][here];
    float turn = 0;
    if (ahead == here)
        turn = shape.turnWithin;
    else if (ahead == (here + 1) % path.segments().size())
        turn = shape.turnToNext;
    else
        turn = turnBetween(path.segments()[here].direction, path.segments()[ahead].direction);
    return eng::Lerp(1, cornerSlowdown, turn * eng::kRad2Deg / 90);
}

void TrafficSystem::place(Car& car) const {
    if (car.distance == car.placedAt) return;  // where it stands already
    car.placedAt = car.distance;
    const LanePath& path = paths_[car.lane];
    eng::Transform& transform = car.object->transform();
    const float behind = car.distance - kHeadingReach;
    const float ahead = car.distance + kHeadingReach;
    const std::size_t segment = car.segment = path.segmentAt(car.distance, car.segment);
    const LanePath::Segment& on = path.segments()[segment];
    // Both ends of the heading's chord on this segment (no wrap round the loop between them): the car
    // faces straight along it, and one that already does keeps its rotation.
    if (behind >= on.start && ahead < on.start + on.span) {
        const eng::Vec3 position = LanePath::pointOn(on, path.wrap(car.distance));
        if (car.facesAlong == segment) {
            transform.setPosition(position);
        } else {
            transform.setPositionAndRotation(position, shapes_[car.lane][segment].straightHeading);
            car.facesAlong = segment;
        }
        return;
    }
    eng::Vec3 heading = path.pointAt(ahead) - path.pointAt(behind);
    if (eng::sqrLength(heading) < 1e-6f) heading = path.directionAt(car.distance);
    transform.setPositionAndRotation(path.pointAt(car.distance), eng::lookRotation(heading));
    car.facesAlong = kNoSegment;
}

void TrafficSystem::dropDestroyedCars() const {
    std::erase_if(cars_, [](const Car& c) { return !c.object; });
}

}  // namespace plat
