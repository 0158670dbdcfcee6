#include "app/desktop/frame_renderer.h"

#include <cmath>

#include "app/desktop/letterbox.h"
#include "engine/ui/rect_transform.h"

namespace app {

FrameRenderer::FrameRenderer(eng::Log& log, std::unique_ptr<Font> font)
    : font_(std::move(font)), meshes_(log), world_(log, meshes_, textures_), ui_(textures_) {}

UiDrawContext FrameRenderer::overlayContext(int width, int height) {
    return {font_.get(), Letterbox(static_cast<float>(width), static_cast<float>(height)).scale(), nullptr};
}

FrameStats FrameRenderer::render(const eng::Scene* scene, int width, int height,
                                 const std::unordered_set<const eng::Button*>* pressed,
                                 const std::vector<UiQuad>& overlay) {
    FrameStats stats;
    const Letterbox box(static_cast<float>(width), static_cast<float>(height));
    // The bars first, over the whole framebuffer; then everything else inside the canvas's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const eng::Rect v = box.viewportFromBottom();
    const auto vx = static_cast<GLint>(std::lround(v.x)), vy = static_cast<GLint>(std::lround(v.y));
    const auto vw = static_cast<GLsizei>(std::lround(v.width)), vh = static_cast<GLsizei>(std::lround(v.height));
    if (vw <= 0 || vh <= 0) return stats;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);

    std::vector<UiQuad> quads;
    if (scene) {
        stats.world = world_.draw(*scene, eng::RectTransform::kReferenceWidth / eng::RectTransform::kReferenceHeight);
        quads = buildUiDrawList(*scene, {font_.get(), box.scale(), pressed});
    }
    quads.insert(quads.end(), overlay.begin(), overlay.end());
    stats.uiQuads = static_cast<int>(quads.size());
    stats.uiDrawCalls = ui_.draw(quads);
    glDisable(GL_SCISSOR_TEST);

    textures_.sweep();
    meshes_.sweep();
    return stats;
}

}  // namespace app
