#pragma once

#include <string>

namespace app {

/// GLSL 3.30 sources of the world pass. The surface shaders draw meshes (the model matrix and colour come per
/// instance; the identity and per vertex for triangles placed on the CPU) in one of the styles of
/// SurfaceStyle, lit per pixel; `kSky*` fill what no mesh covers.
std::string surfaceVertexShader();
/// The surface fragment shader for the opaque pass (`blended` false) or the blended pass.
std::string surfaceFragmentShader(bool blended);
/// The cheaper opaque pass: closed meshes lit per vertex and fogged per pixel. Plain and Textured
/// draw the Lit style (uniform `uLit` true) or the Unlit one; Facade draws the Facade style on closed
/// meshes whose faces are flat, untextured. `twoSided` builds the variant for see-through meshes, drawn
/// without culling: back faces are lit as if they faced the other way, as the per-pixel shader does.
enum class VertexLitKind { Plain, Textured, Facade };
std::string vertexLitVertexShader(VertexLitKind kind, bool twoSided);
std::string vertexLitFragmentShader(VertexLitKind kind, bool twoSided);
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

/// The `uStyle` values of the surface shader.
enum class SurfaceStyle : int { Lit = 0, Facade = 1, Unlit = 2, Sprite = 3 };

}  // namespace app
