/*
 * Hands the joystick the controller's current player object on every update, so a change of form
 * is followed without any event.
 */
#include "game/scenes/player_stick_link.h"

#include "engine/core/reference_remap.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "platform/joystick/virtual_joystick.h"

namespace game {

void PlayerStickLink::update() {
    if (controller && joystick) joystick->controlled = controller->getcurrent_objplayer();
}

void PlayerStickLink::remapReferences(eng::ReferenceRemap& remap) {
    remap(controller);
    remap(joystick);
}

}  // namespace game
