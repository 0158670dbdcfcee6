/*
 * Builds a button's highlight from five untextured quads.
 */
#include "app/desktop/focus_highlight.h"

namespace app {

std::vector<UiQuad> focusHighlight(const eng::Rect& b) {
    constexpr float w = kFocusOutlineWidth;
    auto plain = [](eng::Rect rect, eng::Color color) { return UiQuad{rect, {0, 0, 1, 1}, color, nullptr}; };
    // The top and bottom strips run `w` past both sides and fill the corners, so the side strips
    // need only the button's height and nothing overlaps.
    return {plain(b, kFocusWash), plain({b.x - w, b.y + b.height, b.width + 2 * w, w}, kFocusOutline),
            plain({b.x - w, b.y - w, b.width + 2 * w, w}, kFocusOutline),
            plain({b.x - w, b.y, w, b.height}, kFocusOutline), plain({b.x + b.width, b.y, w, b.height}, kFocusOutline)};
}

}  // namespace app
