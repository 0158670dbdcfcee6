#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/ui/texture.h"

namespace eng {

/// The shaders the renderer has, by name: lit surfaces for the world, and unlit alpha-blended
/// pictures for sprites (what the cross-promotion icon switches its material to).
inline constexpr const char* kStandardShader = "engine/lit";
inline constexpr const char* kSpriteShader = "engine/sprite";

/// How a renderer paints its mesh or sprite. Each renderer holds its own material, so changing one
/// icon's texture never changes another's.
struct Material {
    Color color = Color::white();
    std::shared_ptr<const Texture> mainTexture;
    std::string shader = kStandardShader;
};

}  // namespace eng
