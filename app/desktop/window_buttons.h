#pragma once

#include <optional>
#include <vector>

#include "app/desktop/ui_draw_list.h"
#include "engine/ui/rect.h"

namespace eng {
class Scene;
}

namespace app {

/// The window's own "?" (controls help) and OPTIONS buttons, where the screen has room for them: on
/// the pause panel's card, in the gap between its title and its buttons; on the main menu, in the
/// right-hand column under its side buttons. Nowhere else, and not while a dialog covers the screen's
/// own buttons (a finger could not reach its RESUME or PLAY then either).
struct WindowButtons {
    std::optional<eng::Rect> help;
    std::optional<eng::Rect> options;
};
enum class WindowButton { Help, Options };
WindowButtons windowButtonsOn(const eng::Scene& scene);

/// Their quads.
std::vector<UiQuad> drawWindowButtons(const WindowButtons& buttons, const UiDrawContext& context);

}  // namespace app
