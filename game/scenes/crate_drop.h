#pragma once

#include "engine/math/vec3.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace game {

struct CityLayout;

/// Builds the enemy's supply drop onto the city's plaza, whose middle is `at` on the paving: the crate
/// template "EnemyCrate" (tagged "Enemy", a 0.2 unit box with a rigid body, so the copies, 1 to 3.8
/// units across, fall from 20 above and land) and "Spawner (crate drop)" at `at`, which keeps the
/// plaza's count of crates coming at its interval. Returns the spawner's object.
eng::Object* buildCrateDrop(eng::Scene& scene, const CityLayout& city, eng::Vec3 at);

}  // namespace game
