#pragma once

#include <string_view>
#include <vector>

#include "app/desktop/ui_draw_list.h"

namespace app {

/// The look of the panels the window draws over the game itself (the controls help, the options and
/// the buttons that open them), in the colours of the game's own menus so they read as part of it.
namespace panel_look {
inline constexpr eng::Rect kCanvas{0, 0, 1280, 720};
inline constexpr eng::Color kShade{0, 0, 0, 0.6f};
inline constexpr eng::Color kCard{0.05f, 0.07f, 0.11f, 0.97f};
inline constexpr eng::Color kButton{0.2f, 0.45f, 0.75f, 1};
inline constexpr eng::Color kTrack{0.2f, 0.22f, 0.28f, 1};
inline constexpr eng::Color kText{1, 1, 1, 1};
inline constexpr eng::Color kQuiet{0.68f, 0.73f, 0.82f, 1};
inline constexpr eng::Color kGold{1, 0.8f, 0.25f, 1};
}  // namespace panel_look

/// A plain rectangle of `color` (canvas pixels).
void appendFill(std::vector<UiQuad>& out, const eng::Rect& rect, eng::Color color);
/// A button: its face with `caption` centred on it, and the menu focus's outline when `focused`.
void appendButton(std::vector<UiQuad>& out, const UiDrawContext& context, const eng::Rect& rect,
                  std::string_view caption, int fontSize, bool focused, eng::Color face = panel_look::kButton);
/// The whole canvas dimmed and a card at `card`, with `title` across its top.
void appendCard(std::vector<UiQuad>& out, const UiDrawContext& context, const eng::Rect& card, std::string_view title);

/// The height of a card's title strip.
inline constexpr float kCardTitleHeight = 64;

}  // namespace app
