#include "platform/joystick/virtual_joystick.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/ui/rect_transform.h"

namespace plat {

namespace {

eng::Vec2 clampToUnitCircle(eng::Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1 ? v * (1 / length) : v;
}

// The events are the process's, as the game expects of the package; a new run starts with no listeners.
const eng::StaticReset reset([] {
    VirtualJoystick::moved().disconnectAll();
    VirtualJoystick::moveEnded().disconnectAll();
});

}  // namespace

VirtualJoystick::Event& VirtualJoystick::moved() {
    static Event event;
    return event;
}

VirtualJoystick::Event& VirtualJoystick::moveEnded() {
    static Event event;
    return event;
}

const std::string& VirtualJoystick::name() const { return object().name(); }

void VirtualJoystick::hold(eng::Vec2 axis) {
    axis_ = clampToUnitCircle(axis);
    held_ = true;
}

void VirtualJoystick::release() {
    if (!held_) return;
    held_ = false;
    axis_ = {};
    moveEnded().emit(name(), axis_);
}

void VirtualJoystick::setKeys(bool up, bool down, bool left, bool right) {
    const eng::Vec2 axis{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    if (axis == eng::Vec2{})
        release();
    else
        hold(axis);
}

bool VirtualJoystick::pointerDown(eng::Vec2 canvasPoint) {
    const auto* rect = getComponent<eng::RectTransform>();
    if (!rect || !rect->contains(canvasPoint)) return false;
    drag(canvasPoint);
    return held_;
}

void VirtualJoystick::drag(eng::Vec2 canvasPoint) {
    eng::Vec2 axis;
    if (axisAt(canvasPoint, axis)) hold(axis);
}

bool VirtualJoystick::axisAt(eng::Vec2 canvasPoint, eng::Vec2& out) const {
    const auto* rect = getComponent<eng::RectTransform>();
    if (!rect) {
        runtime().log().error("VirtualJoystick '" + name() + "' has no RectTransform to be dragged in");
        return false;
    }
    const eng::Rect area = rect->canvasRect();
    const float radius = std::min(area.width, area.height) / 2;
    if (!(radius > 0)) return false;
    out = (canvasPoint - area.center()) * (1 / radius);
    return true;
}

void VirtualJoystick::update() {
    if (!held_ || axis_ == eng::Vec2{}) return;
    if (controlled) {
        const float dt = runtime().clock().deltaTime();
        eng::Transform& t = controlled->transform();
        if (verticalAxis == VerticalAxis::Forward)
            t.translate({0, 0, axis_.y * verticalSpeed * dt}, eng::Space::Self);
        else
            t.translate({0, axis_.y * verticalSpeed * dt, 0}, eng::Space::World);
        t.rotate({0, axis_.x * turnSpeed * dt, 0}, eng::Space::World);
    }
    moved().emit(name(), axis_);
}

void VirtualJoystick::onDisable() { release(); }

void VirtualJoystick::remapReferences(eng::ReferenceRemap& remap) { remap(controlled); }

}  // namespace plat
