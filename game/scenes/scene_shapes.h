#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vec3.h"
#include "engine/media/mesh.h"
#include "engine/ui/vec2.h"

namespace eng {
class Object;
class RectTransform;
class Scene;
}  // namespace eng

namespace game {

/// A drawn shape `size` across (a scaled built-in mesh) as a child of `parent` at `at` in its
/// parent's axes. Shapes are children so that their scale never touches the parent's colliders.
eng::Object* shape(eng::Scene& scene, eng::Object* parent, const std::string& name, eng::Vec3 at, eng::Vec3 size,
                   eng::Color color, eng::MeshShape mesh = eng::MeshShape::Box);

/// Where a UI element sits on the 1280 x 720 canvas: pinned to a point of its parent (`anchor`, a
/// fraction), at `position` canvas pixels from it, `size` pixels across.
struct UiPlace {
    eng::Vec2 anchor;
    eng::Vec2 position;
    eng::Vec2 size;
};

/// A UI element named `name` under `parent`, laid out at `place`.
eng::Object* uiElement(eng::Scene& scene, eng::Object* parent, const std::string& name, const UiPlace& place);
/// A UI element that covers all of its parent (a group of controls).
eng::Object* uiGroup(eng::Scene& scene, eng::Object* parent, const std::string& name);

}  // namespace game
