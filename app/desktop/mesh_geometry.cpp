#include "app/desktop/mesh_geometry.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace app {

namespace {

using eng::Vec3;

// Around a cylinder or a sphere, and a sphere's rings from pole to pole: round enough up close,
// still low-poly; far away, where a shape covers a few pixels, half as many give the same outline.
struct Roundness {
    int segments;
    int rings;
};
constexpr Roundness kFullRoundness{14, 7};
constexpr Roundness kCoarseRoundness{7, 4};
constexpr Roundness kFarRoundness{5, 3};

// A flat square face: `centre`, its outward normal, and the directions that read as right and up for
// someone looking at it from outside (cross(right, up) points into the face).
void addFace(MeshGeometry& g, Vec3 centre, Vec3 normal, Vec3 right, Vec3 up) {
    auto corner = [&](float x, float y) {
        return MeshVertex{centre + right * (x - 0.5f) + up * (y - 0.5f), normal, x, y};
    };
    const MeshVertex a = corner(0, 0), b = corner(1, 0), c = corner(1, 1), d = corner(0, 1);
    g.addTriangle(a, c, b, normal);
    g.addTriangle(a, d, c, normal);
}

MeshGeometry quad() {
    MeshGeometry g;
    addFace(g, {0, 0, 0}, Vec3::back(), Vec3::right(), Vec3::up());
    return g;
}

MeshGeometry box() {
    MeshGeometry g;
    g.closed = true;
    addFace(g, {0, 0, -0.5f}, Vec3::back(), Vec3::right(), Vec3::up());
    addFace(g, {0, 0, 0.5f}, Vec3::forward(), Vec3::left(), Vec3::up());
    addFace(g, {0.5f, 0, 0}, Vec3::right(), Vec3::forward(), Vec3::up());
    addFace(g, {-0.5f, 0, 0}, Vec3::left(), Vec3::back(), Vec3::up());
    addFace(g, {0, 0.5f, 0}, Vec3::up(), Vec3::right(), Vec3::forward());
    addFace(g, {0, -0.5f, 0}, Vec3::down(), Vec3::right(), Vec3::back());
    return g;
}

Vec3 around(float turn) {
    const float a = turn * 2 * eng::kPi;
    return {std::sin(a), 0, std::cos(a)};
}

// Round shapes share their corners between neighbouring triangles, so the GPU shades each corner once.
MeshGeometry cylinder(Roundness roundness) {
    const int segments = roundness.segments;
    MeshGeometry g;
    g.closed = true;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const Vec3 d = around(t);
        g.vertices.push_back({d * 0.5f + Vec3{0, -0.5f, 0}, d, t, 0});
        g.vertices.push_back({d * 0.5f + Vec3{0, 0.5f, 0}, d, t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        const auto b0 = static_cast<std::uint32_t>(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        g.addIndexed(b0, b1, t1, around((i + 0.5f) / segments));
        g.addIndexed(b0, t1, t0, around((i + 0.5f) / segments));
    }
    for (const float y : {-0.5f, 0.5f}) {
        const Vec3 n = y > 0 ? Vec3::up() : Vec3::down();
        const auto centre = static_cast<std::uint32_t>(g.vertices.size());
        g.vertices.push_back({{0, y, 0}, n, 0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const Vec3 d = around(static_cast<float>(i) / segments);
            g.vertices.push_back({d * 0.5f + Vec3{0, y, 0}, n, d.x * 0.5f + 0.5f, d.z * 0.5f + 0.5f});
        }
        for (int i = 0; i < segments; ++i)
            g.addIndexed(centre, centre + 1 + static_cast<std::uint32_t>(i),
                         centre + 1 + static_cast<std::uint32_t>((i + 1) % segments), n);
    }
    return g;
}

MeshGeometry sphere(Roundness roundness) {
    const int segments = roundness.segments, rings = roundness.rings;
    MeshGeometry g;
    g.closed = true;
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r <= rings; ++r)
        for (int i = 0; i <= segments; ++i) {
            const float turn = static_cast<float>(i) / segments;
            const float ring = static_cast<float>(r) / rings;
            const float polar = ring * eng::kPi;  // 0 at the top
            const Vec3 d = around(turn) * std::sin(polar) + Vec3{0, std::cos(polar), 0};
            g.vertices.push_back({d * 0.5f, d, turn, 1 - ring});
        }
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < segments; ++i) {
            const auto a = static_cast<std::uint32_t>(r) * columns + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + 1, c = a + columns + 1, d = a + columns;
            const Vec3 out = g.vertices[a].normal + g.vertices[b].normal + g.vertices[c].normal + g.vertices[d].normal;
            if (r > 0) g.addIndexed(a, b, c, out);  // the top and bottom rings close in one point
            if (r + 1 < rings) g.addIndexed(a, c, d, out);
        }
    return g;
}

}  // namespace

void MeshGeometry::addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, eng::Vec3 outward) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const bool clockwiseFromOutside =
        eng::dot(eng::cross(b.position - a.position, c.position - a.position), outward) >= 0;
    vertices.push_back(a);
    vertices.push_back(clockwiseFromOutside ? b : c);
    vertices.push_back(clockwiseFromOutside ? c : b);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void MeshGeometry::addIndexed(std::uint32_t a, std::uint32_t b, std::uint32_t c, eng::Vec3 outward) {
    const eng::Vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    const bool clockwiseFromOutside = eng::dot(eng::cross(pb - pa, pc - pa), outward) >= 0;
    indices.insert(indices.end(), {a, clockwiseFromOutside ? b : c, clockwiseFromOutside ? c : b});
}

bool MeshGeometry::hasFlatFaces() const {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const eng::Vec3 n = vertices[indices[i]].normal;
        if (n != vertices[indices[i + 1]].normal || n != vertices[indices[i + 2]].normal) return false;
    }
    return true;
}

MeshGeometry primitiveGeometry(eng::MeshShape shape, MeshDetail detail) {
    const Roundness roundness = detail == MeshDetail::Far      ? kFarRoundness
                                : detail == MeshDetail::Coarse ? kCoarseRoundness
                                                               : kFullRoundness;
    switch (shape) {
        case eng::MeshShape::Quad: return quad();
        case eng::MeshShape::Box: return box();
        case eng::MeshShape::Cylinder: return cylinder(roundness);
        case eng::MeshShape::Sphere: return sphere(roundness);
        case eng::MeshShape::Custom: break;
    }
    return {};
}

MeshGeometry customGeometry(const eng::Mesh& mesh, std::size_t& dropped) {
    MeshGeometry g;
    dropped = 0;
    const std::size_t count = mesh.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const std::uint32_t ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
        if (ia >= count || ib >= count || ic >= count) {
            ++dropped;
            continue;
        }
        const Vec3 a = mesh.vertices[ia], b = mesh.vertices[ib], c = mesh.vertices[ic];
        const Vec3 n = eng::normalized(eng::cross(b - a, c - a));
        // Project along the axis the face looks down most, so a texture is stretched the least.
        const float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
        auto uv = [&](Vec3 p) -> std::pair<float, float> {
            if (ax >= ay && ax >= az) return {p.z, p.y};
            if (ay >= az) return {p.x, p.z};
            return {p.x, p.y};
        };
        const auto [ua, va] = uv(a);
        const auto [ub, vb] = uv(b);
        const auto [uc, vc] = uv(c);
        const auto base = static_cast<std::uint32_t>(g.vertices.size());
        g.vertices.push_back({a, n, ua, va});
        g.vertices.push_back({b, n, ub, vb});
        g.vertices.push_back({c, n, uc, vc});
        g.indices.insert(g.indices.end(), {base, base + 1, base + 2});
    }
    return g;
}

}  // namespace app
