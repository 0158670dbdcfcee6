#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/desktop/gl_objects.h"
#include "app/desktop/gpu_meshes.h"

namespace app {

/// The opaque batches of a frame as one stream of world-space triangles: every instance's own copy of
/// its mesh, placed on the CPU. A software GL pays a fixed cost for each instance of an instanced draw
/// (a few microseconds, more than a small mesh's triangles cost), and a street is a thousand small
/// meshes. The surface shaders read an identity placement and draw these exactly as instanced ones.
///
/// Most of a city stands still, so each object's placed triangles are kept from the frame before and
/// copied again while its mesh, placement and colour are the same bit for bit; only what moved (or is
/// new) is placed afresh, and what was not drawn for a frame is forgotten.
class MergedGeometry {
public:
    MergedGeometry();

    /// Starts a new frame: forgets the last frame's triangles (keeping their capacity) and the kept
    /// placements of objects the last frame did not draw.
    void clear();
    /// Appends `mesh` placed by the column-major `model` and coloured `color`, for `owner` (the object
    /// drawn: what its placed copy is kept under for the next frame).
    void add(const void* owner, const GpuMesh& mesh, const float (&model)[16], const float (&color)[4]);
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

    // One object's triangles as last placed, and what they were placed from.
    struct Kept {
        std::uint64_t meshSerial = 0;
        float model[16] = {};
        float color[4] = {};
        std::uint64_t frame = 0;  // the last frame that drew it
        std::vector<Vertex> vertices;
    };
    static void place(const GpuMesh& mesh, const float (&model)[16], const float (&color)[4], std::vector<Vertex>& out);

    GlVertexArray vao_;
    GlBuffer vertexBuffer_;
    GlBuffer indexBuffer_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::unordered_map<const void*, Kept> kept_;
    std::uint64_t frame_ = 0;
};

}  // namespace app
