#include "app/desktop/frustum.h"

#include <algorithm>
#include <cmath>

namespace app {

Frustum::Frustum(const Mat4& vp) {
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is a plane made of the
    // fourth row plus or minus another.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            auto& p = planes_[static_cast<std::size_t>(axis * 2 + side)];
            const float sign = side == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c) p[static_cast<std::size_t>(c)] = vp.at(3, c) + sign * vp.at(axis, c);
            const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (length > 0)
                for (float& v : p) v /= length;
        }
}

bool Frustum::mayContain(eng::Vec3 centre, float radius) const {
    return std::all_of(planes_.begin(), planes_.end(), [&](const auto& p) {
        return p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] >= -radius;
    });
}

float largestScale(const Mat4& m) {
    float largest = 0;
    for (int c = 0; c < 3; ++c)
        largest =
            std::max(largest, std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)));
    return largest;
}

}  // namespace app
