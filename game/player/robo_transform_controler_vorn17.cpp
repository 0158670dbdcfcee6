/*
 * Prepares a level's shooting goal and its texts, tilts the current form while flying, and offers
 * small helpers for reaching the camera, dialogs, stick and list entries. The helpers accept
 * absent objects and components: lookups return null and actions then do nothing, so callers can
 * chain them without checks. The flight state and hit count are static, shared by the whole class.
 */
#include "game/player/robo_transform_controler_vorn17.h"

#include <array>

#include "engine/core/object.h"
#include "engine/core/reference_remap.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/level/global_scripts.h"
#include "game/player/form_table.h"
#include "game/player/smooth_follow.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/motorbike/bike_camera.h"

bool RoboTransformControler_Vorn17::flymode = false;
int RoboTransformControler_Vorn17::carshitcount = 0;

namespace {

const eng::StaticReset reset([] {
    RoboTransformControler_Vorn17::flymode = false;
    RoboTransformControler_Vorn17::carshitcount = 0;
});

// Traffic cars to destroy, by level index; the ten levels of the two mission groups.
constexpr std::array<int, 10> kCarsToShoot = {2, 3, 5, 7, 10, 12, 15, 17, 18, 20};

}  // namespace

// The total is zeroed before levelselection, which leaves it alone for a level outside its table,
// and settext comes after both because it prints the total and the hit count.
void RoboTransformControler_Vorn17::start() {
    totalcarhit = 0;
    carshitcount = 0;
    flymode = false;
    current_obj = entry(players, 0);
    refreshFlightButtons();
    levelselection();
    settext();
    invoke(&RoboTransformControler_Vorn17::offplayerrcccanvas, 1);
}

// Level index 3 asks for 7 cars. An index below 0 or above 9 keeps the total that start has set,
// which is 0.
void RoboTransformControler_Vorn17::levelselection() {
    const int level = GlobalScripts::CurrLevelIndex;
    if (level >= 0 && level < static_cast<int>(kCarsToShoot.size())) totalcarhit = kCarsToShoot[level];
}

// The index counts from 0 and the label from 1: at index 0 with no hits the texts read "Shoot 2
// cars", "Level 1" and "0/2".
void RoboTransformControler_Vorn17::settext() {
    if (totalstatementtext) totalstatementtext->setText("Shoot " + std::to_string(totalcarhit) + " cars");
    if (leveltext) leveltext->setText("Level " + std::to_string(GlobalScripts::CurrLevelIndex + 1));
    if (TotalCarstext) TotalCarstext->setText(std::to_string(carshitcount) + "/" + std::to_string(totalcarhit));
}

void RoboTransformControler_Vorn17::offplayerrcccanvas() {
    // A road vehicle asked for in the level's first second already holds these controls.
    if (current_obj && current_obj == entry(players, game::kRoadVehicleForm)) return;
    setShown(entry(playercanvas, 0), false);
}

void RoboTransformControler_Vorn17::update() {
    if (!flymode || !current_obj) return;
    const plat::VirtualJoystick* stick = joystick();
    if (!stick) return;
    const eng::Vec2 axis = stick->axis();
    eng::Transform& form = current_obj->transform();
    // Pitch and roll against the stick; the heading stays the form's own.
    form.setLocalEulerAngles({axis.y * -30, form.localEulerAngles().y, axis.x * -45});
}

// Looked up by tag on each call, so no pointer to the camera object is held between calls.
eng::Object* RoboTransformControler_Vorn17::cameraObject() const { return scene().findWithTag("MainCamera"); }

SmoothFollow* RoboTransformControler_Vorn17::followCamera() const {
    eng::Object* camera = cameraObject();
    return camera ? camera->getComponent<SmoothFollow>() : nullptr;
}

GameDialogs_Vorn17* RoboTransformControler_Vorn17::dialogs() const {
    eng::Object* camera = cameraObject();
    return camera ? camera->getComponent<GameDialogs_Vorn17>() : nullptr;
}

plat::BikeCamera* RoboTransformControler_Vorn17::bikeCamera() const {
    eng::Object* camera = cameraObject();
    return camera ? camera->getComponent<plat::BikeCamera>() : nullptr;
}

plat::VirtualJoystick* RoboTransformControler_Vorn17::joystick() const {
    return p_joystick ? p_joystick->getComponent<plat::VirtualJoystick>() : nullptr;
}

// An index past the end gives null instead of reading outside the list; setShown, moveTo and
// bodyOf all accept that null.
eng::Object* RoboTransformControler_Vorn17::entry(const std::vector<eng::Ref<eng::Object>>& list, std::size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

eng::RigidBody* RoboTransformControler_Vorn17::bodyOf(eng::Object* object) {
    return object ? object->getComponent<eng::RigidBody>() : nullptr;
}

void RoboTransformControler_Vorn17::setShown(eng::Object* object, bool shown) {
    if (object) object->setActive(shown);
}

void RoboTransformControler_Vorn17::moveTo(eng::Object* object, eng::Vec3 position) {
    if (object) object->transform().setPosition(position);
}

void RoboTransformControler_Vorn17::cameraTo(eng::Object* target, float distance, float height) const {
    if (SmoothFollow* follow = followCamera()) follow->CameraSwitch(target, distance, height);
}

void RoboTransformControler_Vorn17::setFollowCameraEnabled(bool enabled) const {
    if (SmoothFollow* follow = followCamera()) follow->setEnabled(enabled);
}

void RoboTransformControler_Vorn17::setBikeCameraEnabled(bool enabled) const {
    if (plat::BikeCamera* camera = bikeCamera()) camera->setEnabled(enabled);
}

void RoboTransformControler_Vorn17::showUI() const {
    if (GameDialogs_Vorn17* ui = dialogs()) ui->ShowUI();
}

void RoboTransformControler_Vorn17::clearUI() const {
    if (GameDialogs_Vorn17* ui = dialogs()) ui->ClearUI();
}

// Without a speed only the axis mode changes and the stick keeps its present speed. The test is
// for presence, so a given speed of 0 is still applied.
void RoboTransformControler_Vorn17::joystickForward(std::optional<float> speed) const {
    plat::VirtualJoystick* stick = joystick();
    if (!stick) return;
    stick->verticalAxis = plat::VerticalAxis::Forward;
    if (speed) stick->verticalSpeed = *speed;
}

// current_obj is compared by identity with entries of players, so it has to be remapped together
// with that list.
void RoboTransformControler_Vorn17::remapReferences(eng::ReferenceRemap& remap) {
    remap(Animrobot);
    remap(robotTransform);
    remap(UnlockHeliplane_text);
    remap(players);
    remap(playercams);
    remap(playercanvas);
    remap(transformeffects);
    remap(flyuibtns);
    remap(hoverButton);
    remap(p_joystick);
    remap(current_obj);
    remap(TotalCarstext);
    remap(leveltext);
    remap(totalstatementtext);
    remap(audio);
}
