/*
 * Checks the triangle meshes made for the built-in shapes at each level of detail, and those made
 * from a custom mesh. The parameterised tests hold every shape to the same rules of size, winding
 * and normals, and to its own expectation of flat or smooth faces. The plain tests compare
 * triangle counts between the levels of detail and feed in a mesh with broken triangles.
 */
#include <gtest/gtest.h>

#include "app/desktop/mesh_geometry.h"
#include "support/case_names.h"

namespace app {
namespace {

struct Shape {
    const char* name;
    eng::MeshShape shape;
    // Quad and Box rely on these two defaults; the round shapes have to state both, as their sides
    // are smooth at every detail.
    MeshDetail detail = MeshDetail::Full;
    bool flatFaces = true;
};

class PrimitiveGeometry : public ::testing::TestWithParam<Shape> {};

// Our front faces wind clockwise seen from outside: cross(b - a, c - a) points outward.
TEST_P(PrimitiveGeometry, FitsTheUnitCubeAndEveryTriangleFacesOutward) {
    const MeshGeometry g = primitiveGeometry(GetParam().shape, GetParam().detail);
    // Asserted rather than expected, because the loop over triangles below reads three indices at
    // a time and would run past the end of a list that is not a multiple of three.
    ASSERT_FALSE(g.indices.empty());
    ASSERT_EQ(g.indices.size() % 3, 0u);
    // All three axes share one range, so this shows that the shape reaches both -0.5 and 0.5
    // somewhere and goes no further. A quad, flat along one axis, passes as well.
    float lo = 0, hi = 0;
    for (const MeshVertex& v : g.vertices)
        for (float c : {v.position.x, v.position.y, v.position.z}) {
            lo = std::min(lo, c);
            hi = std::max(hi, c);
        }
    EXPECT_NEAR(lo, -0.5f, 1e-4f);
    EXPECT_NEAR(hi, 0.5f, 1e-4f);
    for (std::size_t i = 0; i < g.indices.size(); i += 3) {
        const MeshVertex& a = g.vertices[g.indices[i]];
        const MeshVertex& b = g.vertices[g.indices[i + 1]];
        const MeshVertex& c = g.vertices[g.indices[i + 2]];
        const eng::Vec3 face = eng::cross(b.position - a.position, c.position - a.position);
        // Outward: away from the centre for closed shapes; the quad faces -Z.
        const eng::Vec3 out = g.closed ? (a.position + b.position + c.position) / 3 : eng::Vec3::back();
        // Strictly above zero, so a triangle without area fails too: its cross product is the zero
        // vector.
        EXPECT_GT(eng::dot(face, out), 0) << "triangle " << i / 3;
        EXPECT_GT(eng::dot(a.normal, out), 0) << "normal of triangle " << i / 3;
    }
}

// clang-format off
// Flat faces are what the per-vertex facade shader needs; round sides are smooth.
TEST_P(PrimitiveGeometry, TellsFlatFacesFromSmoothOnes) {
    EXPECT_EQ(primitiveGeometry(GetParam().shape, GetParam().detail).hasFlatFaces(), GetParam().flatFaces);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveGeometry,
                         ::testing::Values(Shape{"Quad", eng::MeshShape::Quad},
                                           Shape{"Box", eng::MeshShape::Box},
                                           Shape{"Cylinder", eng::MeshShape::Cylinder, MeshDetail::Full, false},
                                           Shape{"Sphere", eng::MeshShape::Sphere, MeshDetail::Full, false},
                                           Shape{"CoarseCylinder", eng::MeshShape::Cylinder, MeshDetail::Coarse, false},
                                           Shape{"CoarseSphere", eng::MeshShape::Sphere, MeshDetail::Coarse, false},
                                           Shape{"FarCylinder", eng::MeshShape::Cylinder, MeshDetail::Far, false},
                                           Shape{"FarSphere", eng::MeshShape::Sphere, MeshDetail::Far, false}),
                         test::caseNames());
// clang-format on

TEST(CoarseGeometryTest, RoundShapesCostAtMostHalfTheTrianglesAndFlatOnesAreUnchanged) {
    for (const eng::MeshShape shape : {eng::MeshShape::Cylinder, eng::MeshShape::Sphere}) {
        // Each triangle takes three indices, so comparing index counts compares triangle counts.
        EXPECT_LE(primitiveGeometry(shape, MeshDetail::Coarse).indices.size() * 2,
                  primitiveGeometry(shape).indices.size());
        EXPECT_LT(primitiveGeometry(shape, MeshDetail::Far).indices.size(),
                  primitiveGeometry(shape, MeshDetail::Coarse).indices.size());
    }
    for (const eng::MeshShape shape : {eng::MeshShape::Quad, eng::MeshShape::Box})
        for (const MeshDetail detail : {MeshDetail::Coarse, MeshDetail::Far})
            EXPECT_EQ(primitiveGeometry(shape, detail).indices, primitiveGeometry(shape).indices);
}

TEST(CustomGeometryTest, KeepsGoodTrianglesWithFlatNormalsAndDropsBrokenOnes) {
    eng::Mesh mesh;
    mesh.name = "ramp";
    mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {5, 5, 5}};
    // Vertex 9 is out of range for four vertices, so that triangle counts as dropped. The two
    // indices left over make no triangle and are not counted.
    mesh.triangles = {0, 1, 2, 0, 1, 9, 2, 1};  // one good, one naming vertex 9, and two stray indices
    std::size_t dropped = 0;
    const MeshGeometry g = customGeometry(mesh, dropped);
    EXPECT_EQ(dropped, 1u);
    ASSERT_EQ(g.indices.size(), 3u);
    // The good triangle's edges from its first corner are (0, 1, 0) and (1, 0, 0), whose cross
    // product is (0, 0, -1): the normal every vertex must carry.
    for (const MeshVertex& v : g.vertices) EXPECT_TRUE(eng::approximately(v.normal, {0, 0, -1})) << v.normal;
    EXPECT_FALSE(g.closed) << "custom meshes are drawn from both sides";
    EXPECT_TRUE(g.hasFlatFaces());
}

}  // namespace
}  // namespace app
