#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/media/mesh.h"

namespace app {

/// One corner of a triangle as the renderer uploads it.
struct MeshVertex {
    eng::Vec3 position;
    eng::Vec3 normal;
    float u = 0, v = 0;
};

/// Triangles ready for the GPU. Front faces wind clockwise as seen from outside (the convention the
/// game's meshes were made with); `closed` shapes can have their back faces culled.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    bool closed = false;

    /// Adds the triangle a, b, c, wound so that its front faces `outward`.
    void addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, eng::Vec3 outward);
    /// Adds a triangle of vertices already in `vertices`, wound the same way.
    void addIndexed(std::uint32_t a, std::uint32_t b, std::uint32_t c, eng::Vec3 outward);
    /// Whether each triangle's three corners carry one normal (no smooth shading across a face).
    bool hasFlatFaces() const;
};

/// How finely a round built-in shape is cut: Coarse for where it covers only a few pixels, Far for
/// where it is hardly more than a dot.
enum class MeshDetail { Full, Coarse, Far };

/// The built-in shapes, each fitting the unit cube centred on the origin: Quad is 1 x 1 in the XY
/// plane facing -Z (towards a camera looking along +Z); Box is the cube; Cylinder stands along Y,
/// 1 across and 1 high; Sphere is 1 across. Called once per shape and detail by the mesh cache; only
/// Cylinder and Sphere have coarser cuts.
MeshGeometry primitiveGeometry(eng::MeshShape shape, MeshDetail detail = MeshDetail::Full);

/// A Custom mesh's triangles with a flat normal per face and texture coordinates projected along the
/// face's main axis. Triangles whose indices reach outside the vertices are dropped (counted in
/// `dropped`), so a broken mesh draws what it can.
MeshGeometry customGeometry(const eng::Mesh& mesh, std::size_t& dropped);

}  // namespace app
