#include "platform/traffic/traffic_lane.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/device/log.h"

namespace plat {

LanePath::LanePath(const std::vector<eng::Vec3>& points) {
    for (const eng::Vec3& p : points)
        if (points_.empty() || p != points_.back()) points_.push_back(p);
    if (points_.size() > 1 && points_.front() == points_.back()) points_.pop_back();
    if (points_.size() < 2) {
        points_.clear();
        return;
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const eng::Vec3 from = points_[i];
        const eng::Vec3 to = points_[(i + 1) % points_.size()];
        const float span = eng::distance(from, to);
        starts_.push_back(length_);
        segments_.push_back({from, to, length_, span, eng::normalized(to - from)});
        length_ += span;
    }
}

float LanePath::wrap(float distance) const {
    if (empty()) return 0;
    if (distance >= 0 && distance < length_) return distance;  // what fmod gives, without its cost
    const float wrapped = std::fmod(distance, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

std::size_t LanePath::segmentAt(float distance, std::size_t near) const {
    if (empty()) return 0;
    const float wrapped = wrap(distance);
    if (onSegment(near, wrapped)) return near;
    const std::size_t next = (near + 1) % segments_.size();
    return onSegment(next, wrapped) ? next : segmentOfWrapped(wrapped);
}

// What the search finds for a wrapped distance between this segment's start and the next one's.
bool LanePath::onSegment(std::size_t segment, float wrapped) const {
    return segment < starts_.size() && starts_[segment] <= wrapped &&
           (segment + 1 == starts_.size() || wrapped < starts_[segment + 1]);
}

std::size_t LanePath::segmentOfWrapped(float wrapped) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), wrapped);
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - starts_.begin() - 1, 0));
}

eng::Vec3 LanePath::pointAt(float distance) const {
    if (empty()) return points_.empty() ? eng::Vec3::zero() : points_.front();
    const float d = wrap(distance);
    return pointOn(segments_[segmentOfWrapped(d)], d);
}

eng::Vec3 LanePath::pointOn(const Segment& segment, float wrapped) {
    return eng::LerpUnclamped(segment.from, segment.to,
                              segment.span > 0 ? (wrapped - segment.start) / segment.span : 0);
}

eng::Vec3 LanePath::directionAt(float distance) const {
    if (empty()) return eng::Vec3::forward();
    return segments_[segmentOfWrapped(wrap(distance))].direction;
}

float LanePath::project(eng::Vec3 position, float* offLane) const {
    float best = std::numeric_limits<float>::max();
    float along = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const eng::Vec3 a = points_[i];
        const eng::Vec3 ab = points_[(i + 1) % points_.size()] - a;
        const float t = std::clamp(eng::dot(position - a, ab) / std::max(eng::sqrLength(ab), 1e-9f), 0.0f, 1.0f);
        const float d = eng::distance(position, a + ab * t);
        if (d < best) {
            best = d;
            along = starts_[i] + t * eng::length(ab);
        }
    }
    if (offLane) *offLane = best;
    return wrap(along);
}

std::vector<TrafficLane> readTrafficLanes(std::string_view json, eng::Log& log) {
    std::vector<TrafficLane> lanes;
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("lanes") || !doc["lanes"].is_array()) {
        log.error("Traffic data: expected {\"lanes\": [...]}; no lanes read");
        return lanes;
    }
    const auto& list = doc["lanes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string which = "Traffic data: lane " + std::to_string(i);
        TrafficLane lane;
        bool ok = entry.is_object() && entry.contains("points") && entry["points"].is_array();
        if (ok && entry.contains("speed")) {
            ok = entry["speed"].is_number() && entry["speed"].get<float>() > 0;
            if (ok) lane.speedLimit = entry["speed"].get<float>();
        }
        if (ok) {
            for (const auto& p : entry["points"]) {
                if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
                    ok = false;
                    break;
                }
                lane.points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
            }
        }
        if (!ok) {
            log.error(which + " is malformed (points are [x, y, z] numbers, speed a positive number); skipped");
            continue;
        }
        if (LanePath(lane.points).empty()) {
            log.error(which + " needs at least two distinct points; skipped");
            continue;
        }
        lanes.push_back(std::move(lane));
    }
    return lanes;
}

}  // namespace plat
