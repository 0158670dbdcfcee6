#include "game/player/transformback_tire.h"

#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "platform/motorbike/bike_controller.h"

namespace {

constexpr float kDegreesPerSpeedStep = 10;

}  // namespace

void Transformback_Tire::update() {
    if (!bikeScript) return;
    const float turn = runtime().clock().fixedDeltaTime() * kDegreesPerSpeedStep * bikeScript->speed();
    transform().rotate({turn, 0, 0});
}

void Transformback_Tire::remapReferences(eng::ReferenceRemap& remap) { remap(bikeScript); }
