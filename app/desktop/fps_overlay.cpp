#include "app/desktop/fps_overlay.h"

#include <cstdio>

namespace app {

eng::Rect fpsOverlayBox() { return {806, 684, 206, 30}; }

std::vector<UiQuad> fpsOverlay(const UiDrawContext& context, double fps, double workMilliseconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms", fps, workMilliseconds);
    const eng::Rect box = fpsOverlayBox();
    std::vector<UiQuad> quads{{box, {0, 0, 1, 1}, {0, 0, 0, 0.6f}, nullptr}};
    appendLabel(quads, context, text, 18, {box.x + 10, box.y + 3, box.width - 20, box.height - 6}, {1, 1, 0.6f, 1});
    return quads;
}

}  // namespace app
