#include "app/desktop/gpu_meshes.h"

#include <algorithm>
#include <cstddef>

namespace app {

std::unique_ptr<GpuMesh> GpuMeshes::upload(const MeshGeometry& geometry) {
    if (geometry.indices.empty()) return nullptr;
    auto gpu = std::make_unique<GpuMesh>();
    gpu->vao = GlVertexArray(gl::genVertexArray());
    gpu->vertices = GlBuffer(gl::genBuffer());
    gpu->indices = GlBuffer(gl::genBuffer());
    gpu->indexCount = static_cast<GLsizei>(geometry.indices.size());
    gpu->serial = ++lastSerial_;
    gpu->closed = geometry.closed;
    gpu->flatFaces = geometry.hasFlatFaces();
    eng::Vec3 lo = geometry.vertices.front().position, hi = lo;
    for (const MeshVertex& v : geometry.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    gpu->centre = (lo + hi) * 0.5f;
    gpu->radius = eng::length(hi - lo) * 0.5f;
    gpu->boundsMin = lo;
    gpu->boundsMax = hi;

    glBindVertexArray(gpu->vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    glBindVertexArray(0);
    gpu->geometry = geometry;
    return gpu;
}

const GpuMesh* GpuMeshes::get(const std::shared_ptr<const eng::Mesh>& mesh, MeshDetail detail) {
    if (!mesh) return nullptr;
    if (mesh->shape != eng::MeshShape::Custom) {
        // Flat shapes have one cut: a second copy would only split their batches.
        if (mesh->shape != eng::MeshShape::Cylinder && mesh->shape != eng::MeshShape::Sphere) detail = MeshDetail::Full;
        auto& slot = primitives_[static_cast<std::size_t>(detail)][static_cast<std::size_t>(mesh->shape)];
        if (!slot) slot = upload(primitiveGeometry(mesh->shape, detail));
        return slot.get();
    }
    CustomEntry& entry = custom_[mesh.get()];
    if (entry.mesh.lock() != mesh) {
        std::size_t dropped = 0;
        entry = CustomEntry{mesh, upload(customGeometry(*mesh, dropped))};
        if (dropped > 0)
            log_.warning("Mesh '" + mesh->name + "': " + std::to_string(dropped) +
                         " triangles name vertices it does not have; they are not drawn");
    }
    return entry.gpu.get();
}

const GpuMesh& GpuMeshes::quad() {
    auto& slot =
        primitives_[static_cast<std::size_t>(MeshDetail::Full)][static_cast<std::size_t>(eng::MeshShape::Quad)];
    if (!slot) slot = upload(primitiveGeometry(eng::MeshShape::Quad));
    return *slot;
}

void GpuMeshes::sweep() {
    std::erase_if(custom_, [](const auto& item) { return item.second.mesh.expired(); });
}

}  // namespace app
