/*
 * Stacks the common UI widgets on top of uiElement: a label adds text to a placed element, a panel
 * adds a coloured image, and a button is a panel with a button component and a label child. The
 * component returned is the one callers go on to configure.
 */
#include "game/scenes/ui_parts.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

eng::Text* uiLabel(eng::Scene& scene, eng::Object* parent, const std::string& name, const UiPlace& place, int fontSize,
                   std::string text) {
    eng::Object* o = uiElement(scene, parent, name, place);
    auto* t = o->addComponent<eng::Text>();
    t->fontSize = fontSize;
    t->color = eng::Color::white();
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->setText(std::move(text));
    return t;
}

eng::Object* uiPanel(eng::Scene& scene, eng::Object* parent, const std::string& name, const UiPlace& place,
                     eng::Color color) {
    eng::Object* o = uiElement(scene, parent, name, place);
    o->addComponent<eng::Image>()->color = color;
    return o;
}

eng::Button* uiButton(eng::Scene& scene, eng::Object* parent, const std::string& name, const UiPlace& place,
                      eng::Color color, const std::string& caption, int captionSize) {
    eng::Object* o = uiPanel(scene, parent, name, place, color);
    auto* button = o->addComponent<eng::Button>();
    // The caption is a child centred on the button with the button's own size, so its
    // middle-centred text sits in the middle of the button.
    uiLabel(scene, o, "caption", {{0.5f, 0.5f}, {0, 0}, place.size}, captionSize, caption);
    return button;
}

}  // namespace game
