#include "app/desktop/canvas_hit.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/joystick/virtual_joystick.h"

namespace app {

namespace {

eng::Button* buttonAtOrAbove(const eng::Object* object) {
    for (; object; object = object->parent())
        if (auto* button = object->getComponent<eng::Button>(); isShown(button)) return button;
    return nullptr;
}

}  // namespace

CanvasHit hitAt(const eng::Scene& scene, eng::Vec2 canvasPoint) {
    const eng::Object* top = nullptr;
    forEachCanvasObject(scene, [&](const eng::Object& object) {
        const auto* rect = object.getComponent<eng::RectTransform>();
        if (!rect || !rect->contains(canvasPoint)) return;
        if (isShown(object.getComponent<eng::Image>()) || isShown(object.getComponent<eng::Button>()) ||
            isShown(object.getComponent<plat::VirtualJoystick>()))
            top = &object;
    });
    if (!top) return {};
    if (auto* stick = top->getComponent<plat::VirtualJoystick>(); isShown(stick)) return {nullptr, stick};
    return {buttonAtOrAbove(top), nullptr};
}

bool reachable(const eng::Scene& scene, const eng::Component* control) {
    if (!isShown(control)) return false;
    const auto* rect = control->getComponent<eng::RectTransform>();
    if (!rect) return false;
    const eng::Rect area = rect->canvasRect();
    const CanvasHit hit = hitAt(scene, {area.x + area.width / 2, area.y + area.height / 2});
    return hit.button == control || hit.stick == control;
}

}  // namespace app
