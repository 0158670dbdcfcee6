#pragma once

#include <string>

#include "engine/math/color.h"
#include "game/scenes/scene_shapes.h"

namespace eng {
class Button;
class Object;
class Scene;
class Slider;
class Text;
}  // namespace eng

namespace game {

/// The colours every menu screen shares.
namespace menu_colors {
inline constexpr eng::Color kGo{0.2f, 0.62f, 0.3f, 1};
inline constexpr eng::Color kPlain{0.2f, 0.45f, 0.75f, 1};
inline constexpr eng::Color kLeave{0.45f, 0.45f, 0.5f, 1};
inline constexpr eng::Color kWarm{0.9f, 0.55f, 0.15f, 1};
inline constexpr eng::Color kCard{0.05f, 0.07f, 0.11f, 1};
inline constexpr eng::Color kGold{1, 0.8f, 0.25f, 1};
}  // namespace menu_colors

/// A menu screen's canvas: the root object named `name` with the canvas, a click sound's audio source
/// and a full-screen backdrop. The screen's component goes on it.
eng::Object* menuCanvas(eng::Scene& scene, const std::string& name);

/// The screen's title, across the top.
eng::Text* menuTitle(eng::Scene& scene, eng::Object* canvas, const std::string& title);

/// The BACK button at the top-left corner, "OnBtnBack". Unbound.
eng::Button* menuBackButton(eng::Scene& scene, eng::Object* canvas);

/// Lets a button authored at `place` slide in from `offset` canvas pixels away along one axis ("x" or
/// "y") after `delay` seconds: it is moved out by the offset and its `tweenButtons` brings it back.
void slideIn(eng::Object* button, const UiPlace& place, const char* axis, float offset, float delay);

/// A big grid button of a selection screen: `caption` over a large `number`, authored locked (not
/// pressable), its first child the lock overlay: a dark cover with a padlock and "LOCKED". Unbound.
eng::Button* lockedTile(eng::Scene& scene, eng::Object* parent, const std::string& name, const UiPlace& place,
                        eng::Color color, const std::string& caption, const std::string& number);

/// A panel that screens show and hide: a full-screen shade with a titled card in the middle, hidden.
/// Taps on the shade go nowhere, so nothing under a shown panel can be pressed.
struct MenuPanel {
    eng::Object* panel;  // the shade: what is shown and hidden
    eng::Object* card;   // what goes on the panel goes here
};
MenuPanel menuPanel(eng::Scene& scene, eng::Object* canvas, const std::string& name, eng::Vec2 cardSize,
                    const std::string& title);

/// The loading panel of a selection screen, hidden: a full-screen card titled "LOADING", with the
/// loading banner.
MenuPanel loadingPanel(eng::Scene& scene, eng::Object* canvas);

/// A loading bar (range 0 to 1) with its percentage label below it, on a loading panel's card.
struct LoadingBar {
    eng::Slider* bar;
    eng::Text* percent;
};
LoadingBar loadingBar(eng::Scene& scene, eng::Object* card);

}  // namespace game
