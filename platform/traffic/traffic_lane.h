#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/vec3.h"

namespace eng {
class Log;
}

namespace plat {

/// One lane of traffic: a closed loop through its waypoints (the last joins the first), driven in the
/// order of the points at up to `speedLimit` world units per second.
struct TrafficLane {
    std::vector<eng::Vec3> points;
    float speedLimit = 12;
};

/// A lane measured for driving: positions along it are distances from its first point.
class LanePath {
public:
    /// Needs at least two distinct points; fewer make an empty path of length 0.
    explicit LanePath(const std::vector<eng::Vec3>& points);

    float length() const { return length_; }
    bool empty() const { return length_ <= 0; }
    /// `distance` wrapped onto the loop.
    float wrap(float distance) const;
    /// The point at a distance along the loop.
    eng::Vec3 pointAt(float distance) const;
    /// The unit direction of travel at a distance along the loop.
    eng::Vec3 directionAt(float distance) const;
    /// The distance along the loop of the point nearest to `position`, and how far away that point is.
    float project(eng::Vec3 position, float* offLane = nullptr) const;

    /// The loop's straight pieces, each from one point to the next (the last back to the first), with
    /// what every placement on it shares worked out once.
    struct Segment {
        eng::Vec3 from;
        eng::Vec3 to;
        float start;  // distance along the loop at which it starts
        float span;   // its length
        eng::Vec3 direction;
    };
    const std::vector<Segment>& segments() const { return segments_; }
    /// The index of the segment a distance falls on (wrapped onto the loop first); 0 for an empty path.
    /// `near` is a guess (the segment a car was on): it or the one after it is found without a search.
    std::size_t segmentAt(float distance, std::size_t near = 0) const;
    /// The point at `wrapped`, a distance already wrapped onto the loop that falls on `segment`.
    static eng::Vec3 pointOn(const Segment& segment, float wrapped);

private:
    /// The segment a wrapped distance falls on.
    std::size_t segmentOfWrapped(float wrapped) const;
    bool onSegment(std::size_t segment, float wrapped) const;

    std::vector<eng::Vec3> points_;
    std::vector<float> starts_;  // distance at which each segment starts
    std::vector<Segment> segments_;
    float length_ = 0;
};

/// Reads lanes from the traffic data's JSON: {"lanes": [{"speed": 12, "points": [[x, y, z], ...]}, ...]}.
/// A lane with fewer than two points or a malformed number is skipped with a log line naming it; a
/// document that is not such JSON gives no lanes and a log line.
std::vector<TrafficLane> readTrafficLanes(std::string_view json, eng::Log& log);

}  // namespace plat
