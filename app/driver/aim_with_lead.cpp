#include "app/driver/aim_with_lead.h"

#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/player/rocketbombing.h"
#include "platform/traffic/traffic_system.h"

namespace app {

namespace {

// The middle of what a shot must strike: its collider's centre, else its origin (a car's origin is
// on the road, where a rocket would meet the street first).
eng::Vec3 aimedPart(const eng::Object& target) {
    if (const auto* collider = target.getComponent<eng::Collider>())
        return target.transform().transformPoint(collider->center());
    return target.transform().position();
}

eng::Vec3 velocityOf(const eng::Scene& scene, const eng::Object& target) {
    std::optional<eng::Vec3> fromTraffic;
    scene.forEachObject([&](eng::Object& o) {
        const auto* traffic = o.getComponent<plat::TrafficSystem>();
        if (!traffic || fromTraffic) return;
        for (const auto& car : traffic->cars())
            if (car.object.get() == &target) fromTraffic = target.transform().forward() * car.speed;
    });
    if (fromTraffic) return *fromTraffic;
    const auto* body = target.getComponent<eng::RigidBody>();
    return body && !body->isKinematic() ? body->velocity() : eng::Vec3::zero();
}

}  // namespace

eng::Vec3 leadPoint(eng::Vec3 muzzle, float speed, eng::Vec3 target, eng::Vec3 velocity) {
    // |target + velocity t - muzzle| = speed t, a quadratic in the flight time t.
    const eng::Vec3 d = target - muzzle;
    const float a = eng::dot(velocity, velocity) - speed * speed;
    const float b = 2 * eng::dot(d, velocity);
    const float c = eng::dot(d, d);
    float t = -1;
    if (std::abs(a) < 1e-6f) {
        if (b < 0) t = -c / b;
    } else {
        const float discriminant = b * b - 4 * a * c;
        if (discriminant >= 0) {
            const float root = std::sqrt(discriminant);
            const float t1 = (-b - root) / (2 * a), t2 = (-b + root) / (2 * a);
            t = std::min(t1, t2) > 0 ? std::min(t1, t2) : std::max(t1, t2);
        }
    }
    return t > 0 ? target + velocity * t : target;
}

std::optional<std::string> aimWithLead(eng::Runtime& runtime, const std::string& tag) {
    eng::Scene* scene = runtime.activeScene();
    eng::Object* player = scene ? scene->findWithTag("Player") : nullptr;
    if (!player) return "aim: no active object tagged 'Player'";
    eng::Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const eng::Vec3 from = player->transform().position();
    for (eng::Object* candidate : scene->findGameObjectsWithTag(tag)) {
        const float d = eng::sqrLength(candidate->transform().position() - from);
        if (candidate != player && d < best) {
            best = d;
            nearest = candidate;
        }
    }
    if (!nearest) return "aim: no active object tagged '" + tag + "'";

    eng::Object* nozzle = player->findChild("rocketnozzle");
    const auto* launcher = nozzle ? nozzle->getComponent<Rocketbombing>() : nullptr;
    if (!launcher || !(launcher->speed > 0)) {
        player->transform().lookAt(nearest->transform().position());
        return std::nullopt;
    }
    const eng::Vec3 target = aimedPart(*nearest);
    const eng::Vec3 velocity = velocityOf(*scene, *nearest);
    // The nozzle sits off the form's centre and moves as the form turns: a few rounds settle it on
    // the line to the lead point.
    for (int round = 0; round < 4; ++round) {
        const eng::Vec3 muzzle = nozzle->transform().position();
        const eng::Vec3 aimAt = leadPoint(muzzle, launcher->speed, target, velocity);
        if (eng::sqrLength(aimAt - muzzle) < 1e-6f) break;
        player->transform().setRotation(eng::lookRotation(aimAt - muzzle));
    }
    return std::nullopt;
}

}  // namespace app
