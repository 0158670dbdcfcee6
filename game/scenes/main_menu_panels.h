#pragma once

#include <memory>

class MainMenuScript;

namespace eng {
struct AudioClip;
class Button;
class Object;
class Scene;
}  // namespace eng

namespace game {

/// The main menu's rating panel (five stars, the thanks and the submit button, which opens this app's
/// store page and closes the panel) and its more-apps panel, both hidden, wired to `panels`. Their
/// buttons click with `click` on the canvas's audio source.
void buildMainMenuPanels(eng::Scene& scene, eng::Object* canvas, MainMenuScript& panels,
                         const std::shared_ptr<const eng::AudioClip>& click);

/// Lets `button` play `click` once on the canvas's audio source when pressed. The panels' component has
/// no sound of its own, yet every tap on the menu should sound the same.
void addClick(eng::Button& button, eng::Object* canvas, const std::shared_ptr<const eng::AudioClip>& click);

}  // namespace game
