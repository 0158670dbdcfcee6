#include "game/player/smooth_follow.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/static_state.h"
#include "engine/math/scalar.h"

int SmoothFollow::cameraSwitch = 0;

namespace {

const eng::StaticReset reset([] { SmoothFollow::cameraSwitch = 0; });

}  // namespace

void SmoothFollow::CameraSwitch(eng::Object* newTarget, float setdistance, float setheight) {
    target = newTarget;
    distance = setdistance;
    height = setheight;
}

void SmoothFollow::player_cams() { CameraSwitch(playercam, 0, 0); }

void SmoothFollow::player_cams1() { CameraSwitch(playercam1, 9, 3); }

void SmoothFollow::Truck_Cam_rotation() { CameraSwitch(truck_camrotation, 4.52f, 1.79f); }

void SmoothFollow::start() { cameraSwitch = 0; }

void SmoothFollow::lateUpdate() {
    if (!target) return;
    const eng::Transform& followed = target->transform();
    const eng::Vec3 targetPosition = followed.position();
    const float wantedHeading = followed.eulerAngles().y + X;
    const float wantedHeight = targetPosition.y + height;

    eng::Transform& camera = transform();
    // Frame time on the game clock: while the game is stopped the glide holds, the placement follows.
    const float dt = runtime().clock().deltaTime();
    const float heading = eng::LerpAngle(camera.eulerAngles().y, wantedHeading, eng::Clamp01(rotationDamping * dt));
    const float cameraHeight = eng::Lerp(camera.position().y, wantedHeight, eng::Clamp01(heightDamping * dt));

    // Behind the target along the heading alone: the target's pitch and roll never tip the camera.
    eng::Vec3 placed = targetPosition - eng::fromEuler({0, heading, 0}) * eng::Vec3::forward() * distance;
    placed.y = cameraHeight;
    camera.setPosition(placed);
    camera.lookAt(targetPosition);
}

void SmoothFollow::remapReferences(eng::ReferenceRemap& remap) {
    remap(target);
    remap(cameraSwitchView);
    remap(CivilianHelper);
    remap(truck_camrotation);
    remap(playercam);
    remap(playercam1);
}
