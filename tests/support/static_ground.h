#pragma once

#include "engine/core/scene.h"
#include "engine/physics/collider.h"

namespace eng::testing {

/// A static floor `size` units square whose top face is at y = 0.
inline Object* staticGround(Scene& scene, float size = 100) {
    Object* ground = scene.createObject("ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>(Vec3{size, 1, size});
    return ground;
}

}  // namespace eng::testing
