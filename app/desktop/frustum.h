#pragma once

#include <array>

#include "app/desktop/mat4.h"

namespace app {

/// What a camera can see: the six planes of its view-projection, to skip what lies outside before it
/// costs the GPU anything (most of a city is behind or beside a street-level camera).
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// False only when the sphere lies wholly outside one of the planes (world units).
    bool mayContain(eng::Vec3 centre, float radius) const;

private:
    std::array<std::array<float, 4>, 6> planes_{};  // a, b, c, d with (a, b, c) a unit normal pointing in
};

/// The longest axis of a placement's 3 x 3 part: how much it can stretch a sphere.
float largestScale(const Mat4& m);

}  // namespace app
