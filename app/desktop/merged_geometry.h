#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/desktop/gl_objects.h"
#include "app/desktop/gpu_meshes.h"

namespace app {

/// The opaque batches of a frame as one stream of world-space triangles: every instance's own copy of
/// its mesh, placed on the CPU. A software GL pays a fixed cost for each instance of an instanced draw
/// (a few microseconds, more than a small mesh's triangles cost), and a street is a thousand small
/// meshes. The surface shaders read an identity placement and draw these exactly as instanced ones.
class MergedGeometry {
public:
    MergedGeometry();

    /// Forgets the last frame's triangles (keeping their capacity).
    void clear();
    /// Appends `mesh` placed by the column-major `model` and coloured `color`.
    void add(const GpuMesh& mesh, const float (&model)[16], const float (&color)[4]);
    /// How many indices have been added so far: where the next range starts.
    std::size_t indexCount() const { return indices_.size(); }
    /// Sends what was added to the GPU and binds it, with the identity placement, for drawRange.
    void uploadAndBind();
    /// Draws `count` indices from `first`, as added. After uploadAndBind.
    void drawRange(std::size_t first, std::size_t count) const;

private:
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        float color[4];
    };

    GlVertexArray vao_;
    GlBuffer vertexBuffer_;
    GlBuffer indexBuffer_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace app
