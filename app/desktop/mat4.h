#pragma once

#include <array>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {
class Transform;
}

namespace app {

/// A 4 x 4 matrix in the layout OpenGL takes (column-major: `m[column * 4 + row]`), for placing meshes
/// and cameras. Our world is left-handed (X right, Y up, Z forward) and so are the views built here:
/// a camera looks along its +Z, and the projection maps that to the screen without mirroring.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    static Mat4 identity() { return {}; }
    /// Scale, then rotation, then translation: how a transform places its object in its parent.
    static Mat4 trs(eng::Vec3 position, eng::Quat rotation, eng::Vec3 scale);
    /// Perspective for a camera looking along +Z: `fovYDegrees` vertical field of view, `aspect`
    /// width / height, `nearZ` and `farZ` world units from the eye (depth -1 at near, +1 at far).
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    /// Maps canvas pixels (origin bottom-left, y up) of a `width` x `height` canvas to clip space.
    static Mat4 ortho(float width, float height);
    /// The world-to-view matrix of an eye at `position` turned by `rotation` (scale ignored).
    static Mat4 view(eng::Vec3 position, eng::Quat rotation);

    eng::Vec3 transformPoint(eng::Vec3 p) const;
    eng::Vec3 transformDirection(eng::Vec3 d) const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

/// The full local-to-world matrix of a transform: each parent's own placement applied in turn, so
/// non-uniform scales under rotated parents come out exactly (Transform::lossyScale would not).
Mat4 worldMatrix(const eng::Transform& transform);
/// The placement of a transform in its parent: trs of its local position, rotation and scale.
Mat4 localMatrix(const eng::Transform& transform);

}  // namespace app
