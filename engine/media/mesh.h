#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace eng {

/// The shapes the renderer builds itself, each one unit across and centred on the origin; `Custom`
/// meshes bring their own vertices.
enum class MeshShape { Custom, Quad, Box, Cylinder, Sphere };

/// A shape to draw. Meshes are assets shared by every filter that shows them (see Sprite for why
/// assets are shared), held as std::shared_ptr<const Mesh>.
struct Mesh {
    std::string name;
    MeshShape shape = MeshShape::Custom;
    /// For Custom meshes: positions in the object's local units, and three indices per triangle.
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;

    /// One of the built-in shapes, named after it ("Quad", "Box", ...).
    static std::shared_ptr<const Mesh> primitive(MeshShape shape);
};

/// Which mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace eng
