#pragma once

namespace eng {
class Scene;
}

namespace game {

/// The mission-group selection's name in the build list: the scene after the main menu.
inline constexpr const char* kMissionSelectionScene = "Vorn_MissionSelection";

/// Builds "Vorn_MissionSelection": the title, BACK, and one locked button per mission group that loads
/// the group's level selection scene, with the loading panel.
void buildMissionSelectionScene(eng::Scene& scene);

}  // namespace game
