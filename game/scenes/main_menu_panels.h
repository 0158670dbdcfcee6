#pragma once

class MainMenuScript;

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace game {

/// The main menu's rating panel (five stars, the thanks and the submit button, which opens this app's
/// store page and closes the panel) and its more-apps panel, both hidden, wired to `panels`.
void buildMainMenuPanels(eng::Scene& scene, eng::Object* canvas, MainMenuScript& panels);

}  // namespace game
