#pragma once

#include "engine/core/scene.h"
#include "engine/physics/collider.h"

namespace test {

/// A static floor `size` units square whose top face is at y = 0.
inline eng::Object* staticGround(eng::Scene& scene, float size = 100) {
    eng::Object* ground = scene.createObject("ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<eng::BoxCollider>(eng::Vec3{size, 1, size});
    return ground;
}

}  // namespace test
