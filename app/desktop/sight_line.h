#pragma once

#include "app/desktop/mat4.h"
#include "engine/math/vec3.h"

namespace app {

/// A box aligned with the world's axes, world units.
struct WorldBox {
    eng::Vec3 min;
    eng::Vec3 max;
};

/// The world box around a mesh's own box (`localMin`..`localMax`) placed by `world`.
WorldBox worldBoxOf(const Mat4& world, eng::Vec3 localMin, eng::Vec3 localMax);

/// The line from the camera to what it follows. Whatever stands across it is drawn see-through, so
/// turning next to a building never fills the screen with its wall; the camera itself stays put.
class SightLine {
public:
    SightLine(eng::Vec3 eye, eng::Vec3 target) : eye_(eye), target_(target) {}

    /// True when the box crosses the line strictly between the eye and the target: the box a camera
    /// sits inside counts, one behind the camera or beyond the target does not.
    bool isBlockedBy(const WorldBox& box) const;

private:
    eng::Vec3 eye_;
    eng::Vec3 target_;
};

}  // namespace app
