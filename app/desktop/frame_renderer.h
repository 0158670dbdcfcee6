#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "app/desktop/font.h"
#include "app/desktop/gpu_meshes.h"
#include "app/desktop/gpu_textures.h"
#include "app/desktop/ui_draw_list.h"
#include "app/desktop/ui_renderer.h"
#include "app/desktop/world_renderer.h"

namespace eng {
class Button;
class Scene;
}  // namespace eng

namespace app {

/// What a frame drew.
struct FrameStats {
    WorldStats world;
    int uiDrawCalls = 0;
    int uiQuads = 0;
};

/// Draws one whole frame of a scene: the letterboxed 3D view, the canvases over it, then any overlay
/// of the front end's own. Needs a current OpenGL 3.3 context for its whole life.
class FrameRenderer {
public:
    /// Throws std::runtime_error when the context cannot run our shaders. `font` may be null (no text).
    FrameRenderer(eng::Log& log, std::unique_ptr<Font> font);

    /// Draws `scene` (null: black) into the bound framebuffer of `width` x `height` pixels, showing
    /// `pressed` buttons held down, with `overlay` quads (canvas pixels) on top.
    FrameStats render(const eng::Scene* scene, int width, int height,
                      const std::unordered_set<const eng::Button*>* pressed = nullptr,
                      const std::vector<UiQuad>& overlay = {});

    /// The draw context for overlays at a window of `width` x `height` pixels.
    UiDrawContext overlayContext(int width, int height);

private:
    std::unique_ptr<Font> font_;
    GpuTextures textures_;
    GpuMeshes meshes_;
    WorldRenderer world_;
    UiRenderer ui_;
};

}  // namespace app
