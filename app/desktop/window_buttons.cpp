#include "app/desktop/window_buttons.h"

#include "app/desktop/canvas_hit.h"
#include "app/desktop/window_panel.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace app {

namespace {

// The screens' own objects the buttons go by.
constexpr const char* kPausePanel = "paused";
constexpr const char* kResume = "Btn_Resume";
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kPlay = "Play";

constexpr float kOptionsWidth = 240, kOptionsHeight = 64, kHelpSide = 56, kHelpInset = 16;
// On the main menu: under MORE GAMES, as wide as the side buttons.
constexpr eng::Rect kMenuOptions{995, 172, 250, 76};
// Right-aligned under OPTIONS, clear of the banner along the bottom.
constexpr eng::Rect kMenuHelp{1181, 90, 64, 64};

bool reachableButton(const eng::Scene& scene, const char* name) {
    for (const eng::Object* object : scene.findAll(name))
        if (reachable(scene, object->getComponent<eng::Button>())) return true;
    return false;
}

}  // namespace

WindowButtons windowButtonsOn(const eng::Scene& scene) {
    if (const eng::Object* paused = scene.find(kPausePanel); paused && paused->activeInHierarchy()) {
        const eng::Object* card = paused->findChild("card");
        const auto* rect = card ? card->getComponent<eng::RectTransform>() : nullptr;
        if (!rect || !reachableButton(scene, kResume)) return {};
        const eng::Rect c = rect->canvasRect();
        const eng::Vec2 middle = c.center();
        return {eng::Rect{c.x + c.width - kHelpInset - kHelpSide, c.y + c.height - kHelpInset - kHelpSide, kHelpSide,
                          kHelpSide},
                eng::Rect{middle.x - kOptionsWidth / 2, middle.y - kOptionsHeight / 2, kOptionsWidth, kOptionsHeight}};
    }
    const eng::Object* menu = scene.find(kMainMenu);
    if (menu && menu->activeInHierarchy() && reachableButton(scene, kPlay)) return {kMenuHelp, kMenuOptions};
    return {};
}

std::vector<UiQuad> drawWindowButtons(const WindowButtons& buttons, const UiDrawContext& context) {
    std::vector<UiQuad> out;
    if (buttons.help) appendButton(out, context, *buttons.help, "?", 34, false);
    if (buttons.options) appendButton(out, context, *buttons.options, "OPTIONS", 28, false);
    return out;
}

}  // namespace app
