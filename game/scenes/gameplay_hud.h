#pragma once

#include <vector>

namespace eng {
class Object;
class Scene;
class Text;
}  // namespace eng

class RoboTransformControler_Vorn17;

namespace game {

/// The gameplay scene's on-screen interface, laid out for a phone held in landscape.
struct GameplayHud {
    eng::Object* canvas = nullptr;
    /// The in-play interface of the outcome dialogs: pause button, time background, game controls.
    eng::Object* pauseButton = nullptr;
    eng::Object* timeBackground = nullptr;
    eng::Object* gameControls = nullptr;
    /// Take-off and land, the controller's `flyuibtns`.
    std::vector<eng::Object*> flyButtons;
    /// Hover (stop flying ahead), inside the game controls.
    eng::Object* hoverButton = nullptr;
    eng::Object* joystick = nullptr;
    eng::Object* notice = nullptr;
    /// The level timer's remaining-time label, inside the time background.
    eng::Text* time = nullptr;
    eng::Text* totalCars = nullptr;
    eng::Text* level = nullptr;
    eng::Text* statement = nullptr;
};

/// Builds the interface on the 1280 x 720 canvas: the HUD along the top (pause, level, time, target,
/// hit count), the joystick "playerjoystick" bottom left, the form buttons along the bottom edge inside
/// the game controls, take-off, land and hover at the right, and the plane-and-helicopter notice in the
/// middle (hidden). Each button is named after the controller handler it is bound to and its argument.
GameplayHud buildGameplayHud(eng::Scene& scene, RoboTransformControler_Vorn17& controller);

}  // namespace game
