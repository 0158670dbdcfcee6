#pragma once

namespace eng {
class Scene;
}

namespace game {

/// The gameplay scene's name in the build list; the level selection and Next load it by name.
inline constexpr const char* kGamePlayScene = "Vorn_GamePlay";
/// The city data file, below the packaged folder.
inline constexpr const char* kGamePlayCityFile = "city/vorn_gameplay_city.json";

/// Builds "Vorn_GamePlay": the city of the city data file, the player's five forms, the camera hub
/// (tagged "MainCamera": camera, follow camera, the motorbike's camera, the outcome dialogs, the level
/// music's source), the controls hub (tagged "controls": the transformation controller) and the
/// in-play interface, wired together. A city file that is missing or unreadable is logged and the
/// level is played on a default city.
void buildGamePlayScene(eng::Scene& scene);

}  // namespace game
