#include "engine/media/mesh.h"

#include <cassert>

namespace eng {

std::shared_ptr<const Mesh> Mesh::primitive(MeshShape shape) {
    const char* name = nullptr;
    switch (shape) {
        case MeshShape::Quad: name = "Quad"; break;
        case MeshShape::Box: name = "Box"; break;
        case MeshShape::Cylinder: name = "Cylinder"; break;
        case MeshShape::Sphere: name = "Sphere"; break;
        case MeshShape::Custom: break;
    }
    assert(name && "Custom meshes are made with their vertices, not as a primitive");
    return std::make_shared<const Mesh>(Mesh{name ? name : "Custom", shape, {}, {}});
}

}  // namespace eng
