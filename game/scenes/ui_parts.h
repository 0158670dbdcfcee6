#pragma once

#include <string>

#include "engine/math/color.h"
#include "game/scenes/scene_shapes.h"

namespace eng {
class Button;
class Object;
class Scene;
class Text;
}  // namespace eng

namespace game {

/// A white label centred in its place.
eng::Text* uiLabel(eng::Scene& scene, eng::Object* parent, const std::string& name, const UiPlace& place, int fontSize,
                   std::string text = {});
/// A plain coloured panel.
eng::Object* uiPanel(eng::Scene& scene, eng::Object* parent, const std::string& name, const UiPlace& place,
                     eng::Color color);
/// A panel that is a button, with its caption filling it. Unbound: the scene binds its handler.
eng::Button* uiButton(eng::Scene& scene, eng::Object* parent, const std::string& name, const UiPlace& place,
                      eng::Color color, const std::string& caption, int captionSize = 22);

}  // namespace game
