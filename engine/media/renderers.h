#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/media/material.h"
#include "engine/ui/sprite.h"

namespace eng {

/// Draws the mesh of the MeshFilter on the same object with its material, while enabled.
class MeshRenderer : public Component {
public:
    Material material;
};

/// Draws a sprite in the world, centred on its pivot at the object's placement, tinted by `color`,
/// while enabled.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    Material material{Color::white(), nullptr, kSpriteShader};
};

}  // namespace eng
