#include "app/desktop/merged_geometry.h"

#include <algorithm>

namespace app {

MergedGeometry::MergedGeometry()
    : vao_(gl::genVertexArray()), vertexBuffer_(gl::genBuffer()), indexBuffer_(gl::genBuffer()) {
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto attribute = [&](GLuint slot, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(kAttribPosition, 3, offsetof(Vertex, position));
    attribute(kAttribNormal, 3, offsetof(Vertex, normal));
    attribute(kAttribUv, 2, offsetof(Vertex, uv));
    attribute(kAttribColor, 4, offsetof(Vertex, color));
    glBindVertexArray(0);
}

void MergedGeometry::clear() {
    vertices_.clear();
    indices_.clear();
    std::erase_if(kept_, [this](const auto& item) { return item.second.frame < frame_; });
    ++frame_;
}

void MergedGeometry::place(const GpuMesh& mesh, const float (&model)[16], const float (&color)[4],
                           std::vector<Vertex>& out) {
    out.clear();
    // Normals as the instanced vertex shader turns them: each axis of the placement divided by its
    // squared scale (the inverse transpose of a scale-then-rotate placement).
    float normalAxes[9];
    for (int c = 0; c < 3; ++c) {
        const float* axis = model + c * 4;
        const float squared = std::max(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2], 1e-8f);
        for (int r = 0; r < 3; ++r) normalAxes[c * 3 + r] = axis[r] / squared;
    }
    for (const MeshVertex& v : mesh.geometry.vertices) {
        const eng::Vec3 p = v.position, n = v.normal;
        Vertex& placed = out.emplace_back();
        for (int r = 0; r < 3; ++r) {
            placed.position[r] = model[r] * p.x + model[4 + r] * p.y + model[8 + r] * p.z + model[12 + r];
            placed.normal[r] = normalAxes[r] * n.x + normalAxes[3 + r] * n.y + normalAxes[6 + r] * n.z;
        }
        placed.uv[0] = v.u, placed.uv[1] = v.v;
        std::copy(std::begin(color), std::end(color), placed.color);
    }
}

void MergedGeometry::add(const void* owner, const GpuMesh& mesh, const float (&model)[16], const float (&color)[4]) {
    Kept& kept = kept_[owner];
    const bool same = kept.meshSerial == mesh.serial && std::equal(std::begin(model), std::end(model), kept.model) &&
                      std::equal(std::begin(color), std::end(color), kept.color);
    if (!same) {
        place(mesh, model, color, kept.vertices);
        kept.meshSerial = mesh.serial;
        std::copy(std::begin(model), std::end(model), kept.model);
        std::copy(std::begin(color), std::end(color), kept.color);
    }
    kept.frame = frame_;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), kept.vertices.begin(), kept.vertices.end());
    for (const std::uint32_t i : mesh.geometry.indices) indices_.push_back(base + i);
}

void MergedGeometry::uploadAndBind() {
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    // The placement columns are not arrays here: every vertex reads the identity.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttrib4f(kAttribModel + column, column == 0, column == 1, column == 2, column == 3);
}

void MergedGeometry::drawRange(std::size_t first, std::size_t count) const {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

}  // namespace app
