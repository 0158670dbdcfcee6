#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace eng {

class Scene;

/// A view of the world from its object's placement, looking along its forward axis; the renderer
/// draws the enabled cameras of the running scene.
class Camera : public Component {
public:
    /// Vertical field of view, degrees.
    float fieldOfView = 60;
    /// World units from the camera to the nearest and farthest things drawn.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// What the view shows where nothing is drawn.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// The first active and enabled camera on the active objects tagged "MainCamera", in scene order,
    /// or null: the view the game is seen through. Called by the renderer once a frame.
    static Camera* main(const Scene& scene);
};

}  // namespace eng
