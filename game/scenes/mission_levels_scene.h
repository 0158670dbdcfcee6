#pragma once

namespace eng {
class Scene;
}

namespace game {

/// Mission group one's level selection in the build list: the scene after the mission-group selection.
inline constexpr const char* kMissionOneScene = "Vorn_MissionOne";
/// Mission group two's level selection; loaded by name only.
inline constexpr const char* kMissionTwoScene = "Vorn_MissionTwo";

/// Build a group's level selection: the title, BACK, six locked level buttons in a grid and the loading
/// panel with its bar and percentage, the bar also filling from the frame (`loadCheck` on).
void buildMissionOneScene(eng::Scene& scene);
void buildMissionTwoScene(eng::Scene& scene);

}  // namespace game
