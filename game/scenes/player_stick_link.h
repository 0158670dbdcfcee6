#pragma once

#include "engine/core/component.h"

namespace plat {
class VirtualJoystick;
}

class RoboTransformControler_Vorn17;

namespace game {

/// Points the on-screen joystick at whichever form is the player, so the stick walks the robot and
/// steers the helicopter and the plane in flight. Sits on the "controls" object, which stays active.
class PlayerStickLink : public eng::Component {
public:
    eng::Ref<RoboTransformControler_Vorn17> controller;
    eng::Ref<plat::VirtualJoystick> joystick;

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    /// Before the joystick moves anything this frame, once the player's form is known.
    void update() override;
};

}  // namespace game
