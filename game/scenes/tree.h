#pragma once

#include "engine/math/vec3.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace game {

/// A tree standing at `at` in `parent`'s axes (a root when null): a trunk you bump into and a round
/// crown, 5.3 units high times `scale`.
eng::Object* buildTree(eng::Scene& scene, eng::Object* parent, eng::Vec3 at, float scale = 1);

}  // namespace game
