#include "app/desktop/sight_line.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

WorldBox worldBoxOf(const Mat4& world, eng::Vec3 localMin, eng::Vec3 localMax) {
    WorldBox box{world.transformPoint(localMin), world.transformPoint(localMin)};
    for (int corner = 0; corner < 8; ++corner) {
        const eng::Vec3 local{corner & 1 ? localMax.x : localMin.x, corner & 2 ? localMax.y : localMin.y,
                              corner & 4 ? localMax.z : localMin.z};
        const eng::Vec3 p = world.transformPoint(local);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

bool SightLine::isBlockedBy(const WorldBox& box) const {
    // The slab test: the part of the segment (0 at the eye, 1 at the target) inside each pair of faces.
    const std::array<float, 3> from{eye_.x, eye_.y, eye_.z};
    const std::array<float, 3> to{target_.x, target_.y, target_.z};
    const std::array<float, 3> lo{box.min.x, box.min.y, box.min.z};
    const std::array<float, 3> hi{box.max.x, box.max.y, box.max.z};
    float enter = 0, leave = 1;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float along = to[axis] - from[axis];
        if (std::fabs(along) < 1e-6f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - from[axis]) / along, t1 = (hi[axis] - from[axis]) / along;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // A box holding the target itself (the ground under it, the form it is part of) is no obstacle.
    return leave < 1;
}

}  // namespace app
