#pragma once

#include <vector>

#include "app/desktop/ui_draw_list.h"

namespace app {

/// How the menu focus shows on its button: a light wash over the button and a bright outline just
/// outside it, drawn over the canvas by the window, so the scene's own objects stay as authored.
inline constexpr eng::Color kFocusWash{1, 1, 1, 0.22f};
inline constexpr eng::Color kFocusOutline{1, 0.84f, 0.18f, 1};
inline constexpr float kFocusOutlineWidth = 4;

/// The quads of the highlight on a button filling `button` (canvas pixels): the wash, then the
/// outline's top, bottom, left and right.
std::vector<UiQuad> focusHighlight(const eng::Rect& button);

}  // namespace app
