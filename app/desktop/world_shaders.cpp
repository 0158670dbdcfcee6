#include "app/desktop/world_shaders.h"

#include <string>

namespace app {

namespace {

// A mesh's vertex and its instance's placement and colour, as every surface program reads them (the
// renderer binds these locations).
const char* const kMeshAttributes = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
)";

const char* const kSurfaceVertexBody = R"(
uniform mat4 uViewProjection;
uniform vec4 uUvRect;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
// Both opaque programs place a vertex exactly alike, so meshes drawn by either meet without seams.
invariant gl_Position;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // Normals go through the inverse transpose; for scale-then-rotate placements that is the model
    // matrix with each axis divided by its squared scale, which costs no matrix inverse per vertex.
    mat3 m = mat3(aModel);
    vec3 squaredScale = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vNormal = m * (aNormal / squaredScale);
    vWorld = world.xyz;
    vUv = uUvRect.xy + aUv * uUvRect.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

}  // namespace

std::string surfaceVertexShader() { return std::string("#version 330 core") + kMeshAttributes + kSurfaceVertexBody; }

// The facade's windows, shared by both shaders that draw it: `cell` is the position over the face in
// bays of 2.6 units along it and storeys of 3.2 units, `seed` a number for the face's direction.
const char* const kFacadeWindows = R"(
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec3 facadeWindows(vec3 albedo, vec2 cell, vec2 seed, out float glow) {
    glow = 0.0;
    vec2 f = fract(cell);
    vec2 w = fwidth(cell);
    vec2 lo = smoothstep(vec2(0.2, 0.3) - w, vec2(0.2, 0.3) + w, f);
    vec2 hi = 1.0 - smoothstep(vec2(0.8, 0.85) - w, vec2(0.8, 0.85) + w, f);
    float window = lo.x * lo.y * hi.x * hi.y;
    // Seeded by the cell and the face's direction, never by a position across the face: a face lies
    // exactly on its plane, and rounding that would flicker from pixel to pixel.
    float h = hash(floor(cell) + seed);
    vec3 glass = mix(vec3(0.10, 0.13, 0.20), vec3(0.30, 0.40, 0.52), h);
    if (h > 0.92) {
        glass = vec3(0.95, 0.84, 0.55);
        glow = window;
    }
    // Far away a bay covers a pixel or two: blend to the facade's average instead of shimmering.
    float detail = clamp(1.6 - max(w.x, w.y) * 2.0, 0.0, 1.0);
    glow *= detail;
    vec3 pattern = mix(albedo, glass, window);
    vec3 average = mix(albedo, vec3(0.18, 0.24, 0.34), 0.3);
    return mix(average, pattern, detail);
}
)";

// Where a face with unit normal `n` is in its grid of windows, and its seed: what facadeWindows takes.
const char* const kFacadePlacement = R"(
vec2 facadeCell(vec3 n, vec3 p) { return vec2((abs(n.x) > abs(n.z) ? p.z : p.x) / 2.6, p.y / 3.2); }
vec2 facadeSeed(vec3 n) { return floor(n.xz * 2.0 + 0.5) * 37.0; }
)";

// The surface fragment shader after its #version line, which surfaceFragmentShader adds with its switches.
const char* const kSurfaceFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform int uStyle;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFillDirection;
uniform vec3 uFillColor;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

// Windows over the side faces; roofs and floors are the plain colour, a little darker.
vec3 facade(vec3 albedo, vec3 n, vec3 p, out float glow) {
    glow = 0.0;
    if (abs(n.y) > 0.5) return albedo * 0.85;
    return facadeWindows(albedo, facadeCell(n, p), facadeSeed(n), glow);
}

vec3 fogged(vec3 color) {
    float d = distance(vWorld, uEye) * uFogDensity;
    return mix(color, uFogColor, 1.0 - exp(-d * d));
}

void main() {
    vec4 base = uTextured ? texture(uTexture, vUv) * vColor : vColor;
    if (uStyle == 3) {
#if BLENDED
        if (base.a < 0.004) discard;
#endif
        fragColor = base;
        return;
    }
    if (uStyle == 2) {
        fragColor = vec4(fogged(base.rgb), base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float glow = 0.0;
    vec3 albedo = uStyle == 1 ? facade(base.rgb, n, vWorld, glow) : base.rgb;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColor * max(dot(n, uSunDirection), 0.0) + uFillColor * max(dot(n, uFillDirection), 0.0);
    vec3 lit = albedo * light;
    fragColor = vec4(fogged(mix(lit, albedo, glow)), base.a);
}
)";

std::string surfaceFragmentShader(bool blended) {
    // Only the blended pass may discard: a shader that can discard loses the early depth test, and
    // the opaque pass lives on it.
    return std::string("#version 330 core\n#define BLENDED ") + (blended ? "1" : "0") + "\n" + kFacadePlacement +
           kFacadeWindows + kSurfaceFragmentBody;
}

// Closed meshes in the Lit and Unlit styles, and closed flat-faced ones in the Facade style: the most
// of every frame's pixels. Their faces are flat or so finely rounded that lighting at the corners
// reads the same as lighting each pixel, so the light is worked out once a vertex, and so is where a
// facade face lies in its grid of windows (constant or linear over a flat face); the pixel adds the
// fog (which stays per pixel: one ground face spans the whole view) and a facade's windows. Fewer
// varyings also make each triangle's setup cheaper on a software GL.
const char* const kVertexLitBody = R"(
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform bool uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFillDirection;
uniform vec3 uFillColor;
out vec3 vFromEye;
#if TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
#if FACADE
out vec3 vLight;
out vec2 vCell;
flat out vec3 vFace;  // the seed, and 1 on a roof or floor
#endif
// Both sides of a see-through mesh show: the back, lit as if facing the other way, rides along.
#if TWO_SIDED && FACADE
out vec3 vLightBack;
flat out vec2 vSeedBack;
#elif TWO_SIDED
out vec4 vColorBack;
#endif
invariant gl_Position;
vec3 lightFacing(vec3 n) {
    if (!uLit) return vec3(1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    return ambient + uSunColor * max(dot(n, uSunDirection), 0.0) + uFillColor * max(dot(n, uFillDirection), 0.0);
}
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 m = mat3(aModel);
    vec3 squaredScale = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vec3 n = normalize(m * (aNormal / squaredScale));
    vec3 light = lightFacing(n);
#if FACADE
    vColor = aColor;
    vLight = light;
    vCell = facadeCell(n, world.xyz);
    vFace = vec3(facadeSeed(n), abs(n.y) > 0.5 ? 1.0 : 0.0);
#else
    vColor = vec4(aColor.rgb * light, aColor.a);
#endif
#if TWO_SIDED && FACADE
    vLightBack = lightFacing(-n);
    vSeedBack = facadeSeed(-n);
#elif TWO_SIDED
    vColorBack = vec4(aColor.rgb * lightFacing(-n), aColor.a);
#endif
    vFromEye = world.xyz - uEye;
#if TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kVertexLitFragmentBody = R"(
in vec3 vFromEye;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColor;
#if FACADE
in vec3 vLight;
in vec2 vCell;
flat in vec3 vFace;
#endif
#if TWO_SIDED && FACADE
in vec3 vLightBack;
flat in vec2 vSeedBack;
#elif TWO_SIDED
in vec4 vColorBack;
#endif
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec4 tint = vColor;
#if FACADE
    vec3 light = vLight;
    vec2 seed = vFace.xy;
#endif
#if TWO_SIDED && FACADE
    if (!gl_FrontFacing) {
        light = vLightBack;
        seed = vSeedBack;
    }
#elif TWO_SIDED
    if (!gl_FrontFacing) tint = vColorBack;
#endif
#if TEXTURED
    vec4 base = texture(uTexture, vUv) * tint;
#else
    vec4 base = tint;
#endif
    vec3 color = base.rgb;
#if FACADE
    // The windows are worked out on roofs too, and then dropped: the pattern's screen-space slopes
    // must see every pixel of a 2 x 2 block, whichever face it lies on.
    float glow = 0.0;
    vec3 albedo = facadeWindows(base.rgb, vCell, seed, glow);
    if (vFace.z > 0.5) {
        albedo = base.rgb * 0.85;
        glow = 0.0;
    }
    color = mix(albedo * light, albedo, glow);
#endif
    float d = length(vFromEye) * uFogDensity;
    fragColor = vec4(mix(color, uFogColor, 1.0 - exp(-d * d)), base.a);
}
)";

namespace {

std::string withSwitches(VertexLitKind kind, bool twoSided) {
    auto flag = [](bool on) { return on ? "1\n" : "0\n"; };
    return std::string("#version 330 core\n#define TEXTURED ") + flag(kind == VertexLitKind::Textured) +
           "#define FACADE " + flag(kind == VertexLitKind::Facade) + "#define TWO_SIDED " + flag(twoSided) +
           kFacadePlacement;
}

}  // namespace

std::string vertexLitVertexShader(VertexLitKind kind, bool twoSided) {
    return withSwitches(kind, twoSided) + kMeshAttributes + kVertexLitBody;
}
std::string vertexLitFragmentShader(VertexLitKind kind, bool twoSided) {
    return withSwitches(kind, twoSided) + kFacadeWindows + kVertexLitFragmentBody;
}

const char* const kSkyVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, at the far plane, so the sky only fills what is left.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalf;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(uForward + vNdc.x * uTanHalf.x * uRight + vNdc.y * uTanHalf.y * uUp);
    vec3 c = ray.y >= 0.0 ? mix(uHorizon, uZenith, pow(ray.y, 0.55)) : mix(uHorizon, uGround, clamp(-ray.y * 5.0, 0.0, 1.0));
    float sun = max(dot(ray, uSunDirection), 0.0);
    c += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.15);
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace app
