#include "app/desktop/window_lifecycle.h"

#include <SDL.h>

#include "app/desktop/button_touch.h"
#include "app/desktop/canvas_hit.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"

namespace app {

namespace {

// The level HUD's pause button, named after its handler like every button of the scenes.
constexpr const char* kPauseButton = "Pasue";

}  // namespace

WindowAttention::Change WindowAttention::onWindowEvent(std::uint8_t event) {
    const bool before = attended();
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: shown_ = false; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: shown_ = true; break;
        default: break;
    }
    if (attended() == before) return Change::None;
    return before ? Change::Lost : Change::Regained;
}

bool pauseLevel(eng::Scene& scene, WindowObserver* observer) {
    for (eng::Object* object : scene.findAll(kPauseButton)) {
        auto* button = object->getComponent<eng::Button>();
        if (!button || !button->interactable || !reachable(scene, button)) continue;
        touchButton(*button, ButtonTouch::Down, observer);
        touchButton(*button, ButtonTouch::Up, observer);
        // The pointer-up handlers may hide it; a hidden button takes no click.
        return reachable(scene, button) && touchButton(*button, ButtonTouch::Click, observer);
    }
    return false;
}

}  // namespace app
