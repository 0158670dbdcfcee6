#pragma once

namespace eng {
class Scene;
}

namespace game {

/// The main menu's name in the build list: the scene after the first-run scene.
inline constexpr const char* kMainMenuScene = "Vorn_MainMenu";

/// Builds "Vorn_MainMenu": the title, the coin total, Play, More apps, Feedback and Exit sliding in, the
/// exit confirmation, and the RATE US and MORE GAMES buttons with their panels. The bottom-left corner is
/// kept clear for the privacy button.
void buildMainMenuScene(eng::Scene& scene);

}  // namespace game
