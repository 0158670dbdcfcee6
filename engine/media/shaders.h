#pragma once

namespace eng {

/// Shaders the renderer has beside kStandardShader and kSpriteShader (material.h), for the city and
/// the effects. A material names one in `Material::shader`; the renderer draws a name it does not
/// know with kStandardShader and says so once in the log.

/// Lit like kStandardShader, with a grid of windows laid over the side faces in world units (a
/// storey is 3.2 units, a window bay 2.6), so a building of any size reads as one at a glance.
inline constexpr const char* kFacadeShader = "engine/facade";
/// The material's colour and texture as they are, unshaded (flames, glows, lane paint that must stay
/// bright); alpha below 1 blends.
inline constexpr const char* kUnlitShader = "engine/unlit";

}  // namespace eng
