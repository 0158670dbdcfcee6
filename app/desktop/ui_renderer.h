#pragma once

#include <vector>

#include "app/desktop/gl_program.h"
#include "app/desktop/gpu_textures.h"
#include "app/desktop/ui_draw_list.h"

namespace app {

/// Draws a canvas draw list over the 3D view: one vertex stream per frame, one draw call per run of
/// quads that share a texture, alpha-blended, no depth. The current viewport is the canvas.
class UiRenderer {
public:
    explicit UiRenderer(GpuTextures& textures);

    /// Draws `quads` in order; returns the draw calls made.
    int draw(const std::vector<UiQuad>& quads);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };

    GpuTextures& textures_;
    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer buffer_;
    std::vector<Vertex> vertices_;
};

}  // namespace app
