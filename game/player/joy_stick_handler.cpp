/*
 * Passes stick events on to the animator and the footstep loop. The subscriptions last from
 * onEnable to onDisable, and both callbacks filter by stick name, since events carry the name of
 * the stick they come from. The shared flymode flag decides whether a drag counts as walking.
 */
#include "game/player/joy_stick_handler.h"

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/scene.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "platform/joystick/virtual_joystick.h"

namespace {

constexpr const char* kPlayerStick = "playerjoystick";
constexpr float kFootstepVolume = 0.1f;

}  // namespace

void JoyStickHandler::awake() {
    joystick = scene().find(kPlayerStick);
    anim = getComponent<eng::Animator>();
    soundcheck = true;
}

void JoyStickHandler::onEnable() {
    // The callbacks capture this, so the connections are kept as members for onDisable to cut.
    moved_ = plat::VirtualJoystick::subscribeMoved(
        [this](const std::string& stick, const eng::Vec2& axis) { onMoved(stick, axis); });
    moveEnded_ = plat::VirtualJoystick::subscribeMoveEnded(
        [this](const std::string& stick, const eng::Vec2& axis) { onMoveEnded(stick, axis); });
}

void JoyStickHandler::onDisable() {
    moved_.disconnect();
    moveEnded_.disconnect();
}

void JoyStickHandler::update() {
    // Repeated each frame so that a change of flight state reaches the animator without any stick
    // event.
    if (anim) anim->setBool("flymode", RoboTransformControler_Vorn17::flymode);
}

void JoyStickHandler::onMoved(const std::string& stick, eng::Vec2 axis) {
    if (stick != kPlayerStick || !anim) return;
    // In flight the walking parameters keep their last values and no footsteps start.
    if (RoboTransformControler_Vorn17::flymode) {
        anim->setBool("flymode", true);
        return;
    }
    anim->setBool("flymode", false);
    // Move events can repeat during a drag; the flag keeps the loop from restarting on each one.
    if (!soundcheck) startFootsteps();
    anim->setFloat("horizontal", axis.x);
    anim->setFloat("vertical", axis.y);
}

void JoyStickHandler::onMoveEnded(const std::string& stick, eng::Vec2 axis) {
    if (!anim) return;
    if (stick != kPlayerStick) {
        if (RoboTransformControler_Vorn17::flymode) anim->setBool("flymode", true);
        return;
    }
    if (RoboTransformControler_Vorn17::flymode) return;
    anim->setBool("flymode", false);
    if (soundcheck) stopFootsteps();
    anim->setFloat("horizontal", axis.x);
    anim->setFloat("vertical", axis.y);
}

void JoyStickHandler::startFootsteps() {
    if (audio) {
        audio->clip = footstepsound;
        audio->loop = true;
        audio->play();
        audio->setVolume(kFootstepVolume);
    }
    // Set even without an audio source, so the flag follows the drag and not the actual sound.
    soundcheck = true;
}

void JoyStickHandler::stopFootsteps() {
    if (audio) {
        audio->clip = nullptr;
        audio->stop();
    }
    soundcheck = false;
}

void JoyStickHandler::remapReferences(eng::ReferenceRemap& remap) {
    remap(joystick);
    remap(anim);
    remap(audio);
}
