#pragma once

#include <optional>
#include <string>

#include "engine/math/vec3.h"

namespace eng {
class Runtime;
}

namespace app {

/// Where to aim a shot leaving `muzzle` at `speed` to meet a target now at `target` moving at
/// `velocity` (first order: the target keeps its velocity): the target's place when the shot reaches
/// it. The target's place now when it cannot be caught (a target faster than the shot running away).
eng::Vec3 leadPoint(eng::Vec3 muzzle, float speed, eng::Vec3 target, eng::Vec3 velocity);

/// The driver's `aim TAG`: turns the player's current form (the active "Player") so that its
/// "rocketnozzle" points at the nearest active object tagged `tag`, led by the target's velocity for
/// the nozzle's rocket speed. A traffic car's velocity is the traffic system's (its speed along its
/// heading), anything else's its rigid body's. A form without a nozzle or rocket launcher faces the
/// target itself. Returns why it could not, or nothing when it did.
std::optional<std::string> aimWithLead(eng::Runtime& runtime, const std::string& tag);

}  // namespace app
