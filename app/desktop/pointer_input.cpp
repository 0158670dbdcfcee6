#include "app/desktop/pointer_input.h"

#include <algorithm>
#include <vector>

#include "app/desktop/button_touch.h"
#include "app/desktop/canvas_hit.h"
#include "engine/ui/canvas_walk.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "platform/joystick/virtual_joystick.h"

namespace app {

PointerInput::Hit PointerInput::hitTest(eng::Vec2 canvasPoint) const {
    const eng::Scene* scene = runtime_.activeScene();
    if (!scene) return {};
    const CanvasHit hit = hitAt(*scene, canvasPoint);
    return {hit.button, hit.stick};
}

void PointerInput::down(std::int64_t pointer, eng::Vec2 canvasPoint) {
    dropVanished();
    if (holds_.contains(pointer)) up(pointer, std::nullopt);  // a press we never saw end
    const Hit hit = hitTest(canvasPoint);
    if (hit.stick && hit.stick->pointerDown(canvasPoint)) {
        holds_[pointer] = {nullptr, hit.stick};
    } else if (hit.button) {
        holds_[pointer] = {hit.button, nullptr};
        touchButton(*hit.button, ButtonTouch::Down, observer_);
    }
}

void PointerInput::move(std::int64_t pointer, eng::Vec2 canvasPoint) {
    dropVanished();
    if (auto it = holds_.find(pointer); it != holds_.end() && it->second.stick) it->second.stick->drag(canvasPoint);
}

void PointerInput::up(std::int64_t pointer, std::optional<eng::Vec2> canvasPoint) {
    dropVanished();
    const auto it = holds_.find(pointer);
    if (it == holds_.end()) return;
    const Hold hold = it->second;
    holds_.erase(it);
    if (hold.stick) hold.stick->pointerUp();
    if (hold.button) {
        touchButton(*hold.button, ButtonTouch::Up, observer_);
        // The handlers may have changed the scene; look again before clicking.
        if (canvasPoint && hitTest(*canvasPoint).button == hold.button)
            touchButton(*hold.button, ButtonTouch::Click, observer_);
    }
}

void PointerInput::cancelAll() {
    dropVanished();
    const auto holds = holds_;
    holds_.clear();
    for (const auto& [pointer, hold] : holds) {
        if (hold.stick) hold.stick->pointerUp();
        if (hold.button) touchButton(*hold.button, ButtonTouch::Up, observer_);
    }
}

bool PointerInput::dragsStick() const {
    return std::any_of(holds_.begin(), holds_.end(), [](const auto& h) { return h.second.stick != nullptr; });
}

void PointerInput::dropVanished() {
    if (holds_.empty()) return;
    std::unordered_set<const eng::Component*> alive;
    if (const eng::Scene* scene = runtime_.activeScene())
        forEachCanvasObject(*scene, [&](const eng::Object& object) {
            if (auto* b = object.getComponent<eng::Button>(); isShown(b)) alive.insert(b);
            if (auto* s = object.getComponent<plat::VirtualJoystick>(); isShown(s)) alive.insert(s);
        });
    std::erase_if(holds_, [&](const auto& item) {
        const Hold& h = item.second;
        return !alive.contains(h.button ? static_cast<const eng::Component*>(h.button) : h.stick);
    });
}

std::unordered_set<const eng::Button*> PointerInput::pressed() const {
    std::unordered_set<const eng::Button*> buttons;
    for (const auto& [pointer, hold] : holds_)
        if (hold.button) buttons.insert(hold.button);
    return buttons;
}

}  // namespace app
