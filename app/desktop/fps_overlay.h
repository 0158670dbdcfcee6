#pragma once

#include <vector>

#include "app/desktop/ui_draw_list.h"
#include "engine/ui/rect.h"

namespace app {

/// Where the frame-rate overlay sits on the 1280 x 720 canvas: at the top, in the gap of the gameplay
/// HUD between the remaining time and the car counter, so it covers nothing a player reads or presses.
eng::Rect fpsOverlayBox();

/// The overlay's quads: its dark box with "N fps  M ms" in it.
std::vector<UiQuad> fpsOverlay(const UiDrawContext& context, double fps, double workMilliseconds);

}  // namespace app
