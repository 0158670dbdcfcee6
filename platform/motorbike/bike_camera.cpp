#include "platform/motorbike/bike_camera.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"

namespace plat {

void BikeCamera::lateUpdate() {
    if (!target) return;
    const eng::Transform& bike = target->transform();
    eng::Vec3 heading = bike.forward();
    heading.y = 0;
    heading = eng::normalized(heading);
    if (heading == eng::Vec3::zero()) heading = eng::Vec3::forward();
    const eng::Vec3 wanted = bike.position() - heading * distance + eng::Vec3{0, height, 0};

    eng::Transform& camera = transform();
    const float share = eng::Clamp01(damping * runtime().clock().deltaTime());
    camera.setPosition(eng::Lerp(camera.position(), wanted, share));
    camera.lookAt(bike.position() + eng::Vec3{0, lookHeight, 0});
}

void BikeCamera::remapReferences(eng::ReferenceRemap& remap) { remap(target); }

}  // namespace plat
