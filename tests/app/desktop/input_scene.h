#pragma once

#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "platform/joystick/virtual_joystick.h"

namespace test {

/// Writes down what the scene's controls did to it, in order.
struct Journal : eng::Component {
    std::vector<std::string> calls;
    void note(std::string what) { calls.push_back(std::move(what)); }
};

/// A shown button `name` with an image, at `corner` with `size`, whose down, up and click are noted in
/// `journal` as "down NAME", "up NAME", "click NAME".
inline eng::Button* addButton(eng::Scene& scene, Journal& journal, const std::string& name, eng::Object* parent,
                              eng::Vec2 corner, eng::Vec2 size = {100, 100}) {
    eng::Object* object = addElement(scene, name, parent, corner, size);
    object->addComponent<eng::Image>();
    auto* button = object->addComponent<eng::Button>();
    button->onPointerDown.bind(&journal, &Journal::note, "down " + name);
    button->onPointerUp.bind(&journal, &Journal::note, "up " + name);
    button->onClick.bind(&journal, &Journal::note, "click " + name);
    return button;
}

/// A joystick "playerjoystick" filling the square at `corner` with `side`, its moves noted in `moves`.
inline plat::VirtualJoystick* addStick(eng::Scene& scene, eng::Object* parent, eng::Vec2 corner, float side) {
    eng::Object* object = addElement(scene, "playerjoystick", parent, corner, {side, side});
    object->addComponent<eng::Image>();
    return object->addComponent<plat::VirtualJoystick>();
}

/// Listens to every joystick's events for the life of the test: "moved NAME x y", "ended NAME x y".
struct StickEvents {
    std::vector<std::string> seen;
    eng::Connection movedId, endedId;
    StickEvents() {
        auto note = [this](const char* kind) {
            return [this, kind](const std::string& name, const eng::Vec2& axis) {
                seen.push_back(std::string(kind) + " " + name + " " + std::to_string(axis.x).substr(0, 4) + " " +
                               std::to_string(axis.y).substr(0, 4));
            };
        };
        movedId = plat::VirtualJoystick::subscribeMoved(note("moved"));
        endedId = plat::VirtualJoystick::subscribeMoveEnded(note("ended"));
    }
};

}  // namespace test
