// Form requests and the two transformation sequences: robot to a vehicle form (2.5 s) and vehicle
// form to another form or back to the robot (3.5 s), on the game clock.
#include <optional>

#include "engine/core/object.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "game/level/global_scripts.h"
#include "game/player/form_table.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "game/player/tranformationplayer.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/vehicle/car_controller.h"

using game::FormIndex;
using game::formIndexOf;
using game::kHelicopterForm;
using game::kMotorbikeForm;
using game::kPlaneForm;
using game::kRoadVehicleForm;
using game::kRobotForm;

namespace {

// The plane and the helicopter come with mission group two (level index 5 on).
bool lockedInThisLevel(const std::string& setobj) {
    const int level = GlobalScripts::CurrLevelIndex;
    // Levels 0 to 4 refuse the two flying forms; a negative index locks nothing, the same as 5 and
    // above.
    return (setobj == "plane" || setobj == "helicopter") && level >= 0 && level <= 4;
}

void giveControl(eng::Object* roadVehicle) {
    if (auto* car = roadVehicle ? roadVehicle->getComponent<plat::CarController>() : nullptr) car->canControl = true;
}

void playTransformationOf(eng::Object* model) {
    if (auto* player = model ? model->getComponent<Tranformationplayer>() : nullptr) player->play_transformation();
}

void setKinematic(eng::RigidBody* body, bool kinematic) {
    if (body) body->setIsKinematic(kinematic);
}

}  // namespace

void RoboTransformControler_Vorn17::start_transformationto_Obj(std::string setobj) {
    if (lockedInThisLevel(setobj)) {
        setShown(UnlockHeliplane_text, true);
        invoke(&RoboTransformControler_Vorn17::off_heliplanetext, 2);
        return;
    }
    // Names, not forms, are compared: "truck" asked of the road vehicle named "car" is a change.
    const std::string current = current_obj ? current_obj->name() : std::string();
    if (current == "robot" && current != setobj) {
        // Landing comes before the change because it acts on current_obj, which is about to be
        // replaced. It also levels pitch and roll, so captureReset then records the form without
        // its flight tilt.
        onflymode(false);
        invoke(&RoboTransformControler_Vorn17::playtransformsound, 2);
        // The sequence is over at 2.5 s, so this sound and the next come when the new form is
        // already in play.
        invoke(&RoboTransformControler_Vorn17::playtransformsound, 5);
        invoke(&RoboTransformControler_Vorn17::playtransformsound, 6);
        transform_robotoobj(setobj);
        return;
    }
    const std::optional<FormIndex> form = formIndexOf(current);
    if (form && *form != kRobotForm && current != setobj) {
        onflymode(false);
        invoke(&RoboTransformControler_Vorn17::playtransformsound, 2);
        transform_objto_obj(setobj);
    }
}

void RoboTransformControler_Vorn17::playtransformsound() {
    if (audio) audio->playOneShot(transformsound);
}

void RoboTransformControler_Vorn17::off_heliplanetext() { setShown(UnlockHeliplane_text, false); }

void RoboTransformControler_Vorn17::captureReset() {
    if (!current_obj) return;
    resetpositon = current_obj->transform().position();
    resetrotation = current_obj->transform().eulerAngles();
}

void RoboTransformControler_Vorn17::showEffectsAt(eng::Vec3 position) {
    for (eng::Object* effect : transformeffects) {
        moveTo(effect, position);
        setShown(effect, true);
    }
}

void RoboTransformControler_Vorn17::hideEffects() {
    for (eng::Object* effect : transformeffects) setShown(effect, false);
}

// The flag is set before the refresh because refreshFlightButtons reads it, along with whether the
// current form's body is kinematic.
void RoboTransformControler_Vorn17::setSequenceRunning(bool running) {
    sequenceRunning_ = running;
    refreshFlightButtons();
}

// For a vehicle form, current_obj is replaced at once and kept hidden, so getcurrent_objplayer
// already returns the vehicle during the 2.5 s wait; starttransformation reveals it later.
void RoboTransformControler_Vorn17::transform_robotoobj(std::string setobj) {
    clearUI();
    setSequenceRunning(true);
    // Must run before current_obj is replaced below, since it reads the robot's place from it.
    captureReset();
    setShown(p_joystick, false);
    setShown(current_obj, false);
    setShown(Animrobot, true);
    moveTo(Animrobot, resetpositon);

    const std::optional<FormIndex> form = formIndexOf(setobj);
    if (form && *form != kRobotForm) {
        if (*form == kRoadVehicleForm) {
            // The road vehicle unfolds from its own model instead of the robot and the effects.
            check = true;
            setShown(Animrobot, false);
            setShown(robotTransform, true);
            if (eng::Object* robot = entry(players, kRobotForm); robot && robotTransform)
                robotTransform->transform().setPositionAndRotation(robot->transform().position(),
                                                                   robot->transform().rotation());
        }
        current_obj = entry(players, *form);
        moveTo(current_obj, resetpositon);
        setShown(current_obj, false);
        if (*form == kRoadVehicleForm) setShown(entry(playercanvas, 0), true);
        if (*form == kMotorbikeForm) setShown(entry(playercanvas, 1), true);
    }
    if (current_obj) current_obj->transform().setEulerAngles(resetrotation);
    cameraTo(entry(playercams, 1), 13, 4);
    startRoutine(starttransformation(setobj));
}

// The name is taken by value so that it lives in the coroutine's own frame; a reference to the
// caller's string would dangle after the first wait.
eng::Routine RoboTransformControler_Vorn17::starttransformation(std::string setobj) {
    co_await eng::seconds(0);
    co_await eng::seconds(1);
    // transform_robotoobj sets check for the road vehicle, which skips the effects; for the other
    // vehicle forms they hang 8 units above the captured place during the last 1.5 s.
    if (!check) showEffectsAt(resetpositon + eng::Vec3{0, 8, 0});
    co_await eng::seconds(1.5f);
    setShown(Animrobot, false);
    setShown(robotTransform, false);
    hideEffects();

    switch (formIndexOf(setobj).value_or(kRobotForm)) {
        case kRoadVehicleForm:
            cameraTo(entry(players, kRoadVehicleForm), 5.41f, 2.5f);
            setShown(current_obj, true);
            giveControl(current_obj);
            // Set aside from where the robot stood, along the world axes whatever its heading:
            // with the robot left at (5, 0, 20), the vehicle appears at (15, 1, 20).
            moveTo(current_obj, resetpositon + eng::Vec3{10, 1, 0});
            playTransformationOf(robotTransform);
            check = false;
            break;
        case kMotorbikeForm:
            // Both cameras sit on the camera object, so the follow camera gives way before the
            // motorbike's takes over. The motorbike was already placed by transform_robotoobj and
            // needs no move here.
            setFollowCameraEnabled(false);
            setBikeCameraEnabled(true);
            setShown(current_obj, true);
            break;
        case kHelicopterForm:
            setShown(current_obj, true);
            moveTo(current_obj, resetpositon + eng::Vec3{0, 24, 0});
            setShown(p_joystick, true);
            cameraTo(entry(players, kHelicopterForm), 27.5f, 10);
            joystickForward();
            break;
        case kPlaneForm:
            setShown(current_obj, true);
            setShown(p_joystick, true);
            moveTo(current_obj, resetpositon + eng::Vec3{0, 34, 0});
            cameraTo(entry(players, kPlaneForm), 15, 5);
            joystickForward();
            break;
        case kRobotForm:  // never asked of the robot; any other name takes no branch
            break;
    }
    // The body is released before the sequence ends; otherwise the refresh in setSequenceRunning
    // could find it still held and offer landing instead of take-off.
    setKinematic(bodyOf(current_obj), false);
    setSequenceRunning(false);
    showUI();
}

// Unlike the change from the robot, current_obj stays the form being left until
// starttransformation2 swaps it at 3.5 s, so the steps here still act on the old form.
void RoboTransformControler_Vorn17::transform_objto_obj(std::string setobj) {
    clearUI();
    setSequenceRunning(true);
    captureReset();
    moveTo(entry(players, kRobotForm), resetpositon);
    setShown(p_joystick, false);
    // The form being left stays in view while the model plays; the road vehicle always goes at once.
    setShown(current_obj, true);
    // Keeps the effects hidden at the 2 s mark of starttransformation2. It stays true through
    // changes between vehicle forms, and the robot's return clears it.
    check = true;
    eng::Object* roadVehicle = entry(players, kRoadVehicleForm);
    setShown(roadVehicle, false);
    playTransformationOf(robotTransform);
    setShown(Animrobot, true);
    moveTo(Animrobot, resetpositon);
    if (roadVehicle && Animrobot)
        Animrobot->transform().setPositionAndRotation(roadVehicle->transform().position(),
                                                      roadVehicle->transform().rotation());
    // The landing that came first turned gravity on and freed the body; held kinematic, a form
    // caught in mid-air does not drop while it stays in view.
    setKinematic(bodyOf(current_obj), true);
    for (eng::Object* canvas : playercanvas) setShown(canvas, false);
    // A motorbike being left had its own camera running, so the view goes back to the follow
    // camera before it is pointed at the transformation viewpoint.
    setFollowCameraEnabled(true);
    setBikeCameraEnabled(false);
    cameraTo(entry(playercams, 1), 13, 4);
    startRoutine(starttransformation2(setobj));
}

eng::Routine RoboTransformControler_Vorn17::starttransformation2(std::string setobj) {
    co_await eng::seconds(2);
    if (!check) showEffectsAt(resetpositon + eng::Vec3{0, 2, 0});
    co_await eng::seconds(1.5f);
    hideEffects();
    // Has to come before the swap below: afterwards current_obj is the new form, and the old one
    // would stay in view.
    setShown(current_obj, false);
    // Whatever the change ends on, the model has played its part.
    setShown(Animrobot, false);

    if (const std::optional<FormIndex> form = formIndexOf(setobj)) {
        current_obj = entry(players, *form);
        moveTo(current_obj, resetpositon);
        setShown(current_obj, true);
        switch (*form) {
            case kRoadVehicleForm:
                setShown(entry(playercanvas, 0), true);
                cameraTo(current_obj, 5.41f, 2.5f);
                giveControl(current_obj);
                break;
            case kMotorbikeForm:
                setShown(entry(playercanvas, 1), true);
                setFollowCameraEnabled(false);
                setBikeCameraEnabled(true);
                setShown(current_obj, true);
                break;
            case kHelicopterForm:
                // The height adds to that of the form being left: a plane left at y 34 puts the
                // helicopter at y 58.
                moveTo(current_obj, resetpositon + eng::Vec3{0, 24, 0});
                setShown(p_joystick, true);
                cameraTo(current_obj, 27.5f, 10);
                joystickForward(30);
                break;
            case kPlaneForm:
                setShown(p_joystick, true);
                moveTo(current_obj, resetpositon + eng::Vec3{0, 34, 0});
                cameraTo(current_obj, 15, 5);
                joystickForward(50);
                break;
            case kRobotForm:
                moveTo(current_obj, resetpositon);
                setShown(p_joystick, true);
                cameraTo(entry(playercams, 0), 27.5f, 10);
                check = false;
                joystickForward(5);
                break;
        }
    }
    if (current_obj) current_obj->transform().setEulerAngles(resetrotation);
    // The new form is held where it appeared until landing releases it. This precedes the end of
    // the sequence so that refreshFlightButtons sees a held body and offers land, not take-off.
    setKinematic(bodyOf(current_obj), true);
    setSequenceRunning(false);
    showUI();
}
