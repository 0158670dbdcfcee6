#include "game/player/rocket_colision_checker.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/player/robo_transform_controler_vorn17.h"

namespace {

// Each wreck part's push, world axes, newton seconds: sideways either way, upwards only.
constexpr float kSidewaysPush = 10;
constexpr float kUpwardPush = 10;
// Seconds the wreck's parts fly before they go.
constexpr float kWreckLifetime = 2;

const char* const kTrafficCarTag = "TrafficCar";

void collectParts(eng::Object& part, std::vector<eng::Object*>& out) {
    out.push_back(&part);
    for (std::size_t i = 0; i < part.childCount(); ++i) collectParts(*part.child(i), out);
}

}  // namespace

void RocketColisionChecker::onCollisionEnter(const eng::Collision& collision) {
    // A car already hidden in this step (by another rocket, or this rocket's own rounds) was counted.
    eng::Object* car = collision.object;
    if (car->compareTag(kTrafficCarTag) && car->activeInHierarchy()) show_damgaecar(car);
}

void RocketColisionChecker::show_damgaecar(eng::Object* colinfo) {
    ++RoboTransformControler_Vorn17::carshitcount;
    colinfo->setActive(false);
    const eng::Transform& car = colinfo->transform();
    if (bulletCarExplosion) scene().instantiate(*bulletCarExplosion, car.position(), eng::Quat::identity());
    if (dummyCar) scatterWreck(*scene().instantiate(*dummyCar, car.position(), car.rotation()));
}

void RocketColisionChecker::scatterWreck(eng::Object& wreck) {
    // Taken whole before the first part comes loose, so detaching changes nothing about which parts fly.
    std::vector<eng::Object*> parts;
    collectParts(wreck, parts);
    eng::Random& random = runtime().random();
    for (eng::Object* part : parts) {
        part->detach();
        auto* body = part->getComponent<eng::RigidBody>();
        if (!body) body = part->addComponent<eng::RigidBody>();
        const float x = random.range(-kSidewaysPush, kSidewaysPush);
        const float y = random.range(0.0f, kUpwardPush);
        const float z = random.range(-kSidewaysPush, kSidewaysPush);
        body->addForce({x, y, z}, eng::ForceMode::Impulse);
        scene().destroy(part, kWreckLifetime);
    }
}

void RocketColisionChecker::remapReferences(eng::ReferenceRemap& remap) {
    remap(bulletCarExplosion);
    remap(dummyCar);
    remap(bulletImpactFX);
}

namespace game {

void armRocket(eng::Object& rocketTemplate, const RocketColisionChecker& onControls) {
    rocketTemplate.addComponent<RocketColisionChecker>(onControls);
}

}  // namespace game
