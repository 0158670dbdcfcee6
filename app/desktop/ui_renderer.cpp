#include "app/desktop/ui_renderer.h"

#include <cstddef>

#include "app/desktop/mat4.h"
#include "engine/ui/rect_transform.h"

namespace app {

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

UiRenderer::UiRenderer(GpuTextures& textures)
    : textures_(textures),
      program_(kVertexShader, kFragmentShader, "canvas"),
      vao_(gl::genVertexArray()),
      buffer_(gl::genBuffer()) {
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

int UiRenderer::draw(const std::vector<UiQuad>& quads) {
    if (quads.empty()) return 0;
    vertices_.clear();
    std::vector<std::pair<GLuint, std::size_t>> runs;  // texture, first quad
    for (const UiQuad& q : quads) {
        const GLuint texture = textures_.get(q.texture);
        if (runs.empty() || runs.back().first != texture) runs.emplace_back(texture, vertices_.size() / 6);
        const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.width, y1 = q.rect.y + q.rect.height;
        const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
        const eng::Color c = q.color;
        const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
            d{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
        vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);

    program_.use();
    const Mat4 projection = Mat4::ortho(eng::RectTransform::kReferenceWidth, eng::RectTransform::kReferenceHeight);
    glUniformMatrix4fv(program_.uniform("uProjection"), 1, GL_FALSE, projection.m.data());
    glUniform1i(program_.uniform("uTexture"), 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha in, and the framebuffer's alpha kept opaque for screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.id());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::size_t end = i + 1 < runs.size() ? runs[i + 1].second : quads.size();
        glBindTexture(GL_TEXTURE_2D, runs[i].first);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runs[i].second * 6),
                     static_cast<GLsizei>((end - runs[i].second) * 6));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    return static_cast<int>(runs.size());
}

}  // namespace app
