#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/frustum.h"
#include "app/desktop/gl_program.h"
#include "app/desktop/gpu_meshes.h"
#include "app/desktop/gpu_textures.h"
#include "app/desktop/mat4.h"
#include "app/desktop/merged_geometry.h"
#include "app/desktop/sight_line.h"
#include "app/desktop/world_shaders.h"
#include "engine/device/log.h"
#include "engine/math/color.h"
#include "engine/ui/rect.h"

namespace eng {
class Camera;
class Object;
class Scene;
}  // namespace eng

namespace app {

/// What one frame cost the GPU side: draw calls, the mesh instances they drew and their triangles.
struct WorldStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
};

/// Draws the 3D world of a scene as its main camera sees it: every shown MeshRenderer (with the mesh
/// of the MeshFilter beside it) and SpriteRenderer, lit by one sun with a soft sky and ground ambient,
/// fading into distance fog, over a sky gradient made from the camera's background colour.
///
/// Opaque meshes that share a mesh, texture and shader are drawn together in one call, however many
/// objects show them (their triangles placed on the CPU, see MergedGeometry), so a city of thousands
/// of boxes costs a handful of calls. Materials with alpha below 1 (and sprites) are drawn after,
/// farthest first, blended, one instanced call each. What lies wholly outside the view is left out
/// before it costs the GPU anything, and small round meshes are drawn with coarser cuts.
class WorldRenderer {
public:
    WorldRenderer(eng::Log& log, GpuMeshes& meshes, GpuTextures& textures);

    /// Draws into the current framebuffer's viewport, cleared to black with depth 1, which has `aspect`
    /// width / height. With no main camera (nothing tagged "MainCamera" with an enabled Camera) the
    /// view stays black, as a phone shows it.
    WorldStats draw(const eng::Scene& scene, float aspect);

private:
    struct Instance {
        float model[16];
        float color[4];
    };
    struct BatchKey {
        const GpuMesh* mesh;
        GLuint texture;
        SurfaceStyle style;
        friend auto operator<=>(const BatchKey&, const BatchKey&) = default;
    };
    // An opaque instance with its distance from the eye: drawn nearest first, so the depth test spares
    // the pixels hidden behind it (a software rasteriser's biggest saving).
    struct Placed {
        float distance;
        const eng::Object* object;
        Instance instance;
    };
    // A blended draw: one instance, with its own texture rectangle (sprites show part of a texture).
    struct Blended {
        BatchKey key;
        Instance instance;
        eng::Rect uv;
        float distance;
    };

    // What one frame's collection of instances sees from.
    struct View {
        eng::Vec3 eye;
        Frustum frustum;
        /// How many pixels tall one world unit at unit distance from the eye is drawn.
        float pixelsPerUnitAtUnitDistance;
        /// From the eye to the player, when the scene has one ("Player"): what crosses it is see-through.
        std::optional<SightLine> sight;
        const eng::Object* player = nullptr;
    };
    /// `ofPlayer`: the object is the player or part of it, never see-through.
    void collect(const eng::Object& object, const Mat4& parentWorld, const View& view, bool ofPlayer);
    void addMesh(const eng::Object& object, const Mat4& world, const View& view, bool ofPlayer);
    void addSprite(const eng::Object& object, const Mat4& world, const View& view);
    SurfaceStyle styleOf(const std::string& shader);
    void drawSky(const eng::Camera& camera, const Mat4& cameraWorld, float aspect);
    void setSurfaceUniforms(const GlProgram& program, const Mat4& viewProjection, eng::Vec3 eye, float fogDensity,
                            eng::Color fogColor);
    // The cheaper per-vertex-lit programs, one of each kind, one-sided (opaque) or two-sided (blended).
    struct VertexLitPrograms {
        explicit VertexLitPrograms(bool twoSided);
        GlProgram plain;
        GlProgram textured;
        GlProgram facade;
    };
    /// The per-vertex-lit program that draws `key` exactly as the per-pixel one would; null if none does.
    const GlProgram* vertexLitProgramFor(const BatchKey& key, const VertexLitPrograms& programs) const;
    void drawOpaque(WorldStats& stats);
    void drawBlended(WorldStats& stats);
    void setMaterial(const GlProgram& program, const BatchKey& key);
    void bindInstances(std::size_t first);

    eng::Log& log_;
    GpuMeshes& meshes_;
    GpuTextures& textures_;
    GlProgram opaque_;
    GlProgram blended_;
    VertexLitPrograms opaqueVertexLit_;
    VertexLitPrograms blendedVertexLit_;  // two-sided
    GlProgram sky_;
    GlVertexArray skyVao_;
    GlBuffer instanceBuffer_;
    MergedGeometry merged_;
    std::map<BatchKey, std::vector<Placed>> batches_;  // kept between frames for their capacity
    // An opaque batch as drawn: its nearest instance's distance, and its range of the merged triangles.
    struct OpaqueDraw {
        float nearest;
        const BatchKey* key;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    std::vector<OpaqueDraw> order_;  // batches by their nearest instance
    std::vector<Blended> blendedDraws_;
    std::vector<Instance> upload_;
    std::set<std::string> unknownShaders_;
};

}  // namespace app
