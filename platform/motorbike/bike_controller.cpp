#include "platform/motorbike/bike_controller.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/math/scalar.h"

namespace plat {

void BikeController::afterDrive(float dt) {
    // A rider leans right (negative roll) to turn right, more the faster the bike goes.
    const float speedShare = eng::Clamp01(std::fabs(speed()) / tuning.topSpeed * 2);
    const float steer = canControl && isGrounded() ? eng::Clamp(controls.steer, -1, 1) : 0.0f;
    lean_ = eng::Lerp(lean_, -steer * maxLean * speedShare, leanRate * dt);
    if (leanPivot) {
        eng::Vec3 angles = leanPivot->transform().localEulerAngles();
        angles.z = lean_;
        leanPivot->transform().setLocalEulerAngles(angles);
    }
}

void BikeController::remapReferences(eng::ReferenceRemap& remap) { remap(leanPivot); }

}  // namespace plat
