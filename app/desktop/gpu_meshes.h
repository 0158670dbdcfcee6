#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/desktop/gl_objects.h"
#include "app/desktop/mesh_geometry.h"
#include "engine/device/log.h"
#include "engine/media/mesh.h"

namespace app {

/// Attribute slots shared by every world shader: the mesh's own per-vertex data, then the per-instance
/// placement (four columns of the model matrix) and colour that a batched draw streams.
enum MeshAttribute : GLuint {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUv = 2,
    kAttribModel = 3,  // 3, 4, 5, 6: the matrix columns
    kAttribColor = 7,
};

/// A mesh on the GPU: its vertex array (the per-vertex attributes bound) and index count.
struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
    /// Never the same for two meshes uploaded by one GpuMeshes, nor 0: tells a mesh from one that
    /// later took its address.
    std::uint64_t serial = 0;
    bool closed = false;
    /// Every triangle's corners share one normal: lighting and facade windows are the same all over it.
    bool flatFaces = false;
    /// The triangles as uploaded, kept for drawing them placed on the CPU (MergedGeometry).
    MeshGeometry geometry;
    /// A sphere around every vertex, in the mesh's own units: what the view's culling tests.
    eng::Vec3 centre;
    float radius = 0;
    /// The box around every vertex, in the mesh's own units: what the see-through test places.
    eng::Vec3 boundsMin;
    eng::Vec3 boundsMax;
};

/// Uploads meshes once and keeps them: one copy per built-in shape, however many Mesh assets name it
/// (every `Mesh::primitive` call makes a new asset), and one per Custom mesh while it lives.
class GpuMeshes {
public:
    explicit GpuMeshes(eng::Log& log) : log_(log) {}

    /// The GPU copy of `mesh`, cut as finely as `detail` asks (a Custom mesh always has all of its
    /// triangles); null for a Custom mesh with nothing to draw. Context current.
    const GpuMesh* get(const std::shared_ptr<const eng::Mesh>& mesh, MeshDetail detail = MeshDetail::Full);
    /// The quad every sprite is drawn with.
    const GpuMesh& quad();
    /// Drops copies of Custom meshes that no longer exist; called once a frame.
    void sweep();

private:
    struct CustomEntry {
        std::weak_ptr<const eng::Mesh> mesh;
        std::unique_ptr<GpuMesh> gpu;  // null: nothing drawable in it
    };
    std::unique_ptr<GpuMesh> upload(const MeshGeometry& geometry);

    eng::Log& log_;
    std::array<std::array<std::unique_ptr<GpuMesh>, 5>, 3> primitives_;  // by detail, then shape
    std::unordered_map<const eng::Mesh*, CustomEntry> custom_;
    std::uint64_t lastSerial_ = 0;
};

}  // namespace app
