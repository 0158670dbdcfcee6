/*
 * Builds the flat shapes and captions of the window's own panels as quads appended to a list the
 * caller owns. List order is drawing order, so a button's face or a card's shade goes in before
 * what lies over it.
 */
#include "app/desktop/window_panel.h"

#include "app/desktop/focus_highlight.h"

namespace app {

void appendFill(std::vector<UiQuad>& out, const eng::Rect& rect, eng::Color color) {
    out.push_back({rect, {0, 0, 1, 1}, color, nullptr});
}

void appendButton(std::vector<UiQuad>& out, const UiDrawContext& context, const eng::Rect& rect,
                  std::string_view caption, int fontSize, bool focused, eng::Color face) {
    appendFill(out, rect, face);
    appendLabel(out, context, caption, fontSize, rect, panel_look::kText, eng::TextAnchor::MiddleCenter);
    if (!focused) return;
    const std::vector<UiQuad> outline = focusHighlight(rect);
    out.insert(out.end(), outline.begin(), outline.end());
}

void appendCard(std::vector<UiQuad>& out, const UiDrawContext& context, const eng::Rect& card, std::string_view title) {
    appendFill(out, panel_look::kCanvas, panel_look::kShade);
    appendFill(out, card, panel_look::kCard);
    // Canvas y grows upwards: a card at y 100, 500 high, gets its title strip from 536 to 600.
    appendLabel(out, context, title, 34,
                {card.x, card.y + card.height - kCardTitleHeight, card.width, kCardTitleHeight}, panel_look::kGold,
                eng::TextAnchor::MiddleCenter);
}

}  // namespace app
