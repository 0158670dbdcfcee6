// Flight: take-off, the climb, cruising with the joystick on altitude, and landing.
#include <optional>

#include "engine/core/object.h"
#include "engine/physics/rigid_body.h"
#include "game/player/flight_controllers.h"
#include "game/player/form_table.h"
#include "game/player/robo_transform_controler_vorn17.h"
#include "game/player/smooth_follow.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/motorbike/bike_controller.h"
#include "platform/vehicle/car_controller.h"

using game::clearAllFlightFlags;
using game::FlightFlags;
using game::flightFlagsOf;
using game::FormIndex;
using game::formIndexOf;
using game::kMotorbikeForm;
using game::kRoadVehicleForm;

namespace {

std::optional<FormIndex> formOf(const eng::Object* form) { return form ? formIndexOf(form->name()) : std::nullopt; }

template <class Controller>
void setControllerEnabled(eng::Object* form, bool enabled) {
    if (Controller* controller = form ? form->getComponent<Controller>() : nullptr) controller->setEnabled(enabled);
}

}  // namespace

void RoboTransformControler_Vorn17::onflymode(bool flybool) {
    eng::RigidBody* body = bodyOf(current_obj);
    if (flybool) {
        // Mid-sequence the form being flown is about to be swapped for another.
        if (sequenceRunning_) return;
        flymode = true;
        off_alltranslate();
        refreshFlightButtons();
        clearUI();
        setShown(p_joystick, true);
        if (body) {
            body->setUseGravity(false);
            body->setIsKinematic(false);
            // Flight moves the form by its own steps alone: a fall or a drive it had stops here.
            body->setVelocity({});
            body->setAngularVelocity({});
        }
        setFollowCameraEnabled(true);
        const std::optional<FormIndex> form = formOf(current_obj);
        if (!form) return;
        // Every form climbs and flies ahead on its own flags; the wheeled ones hand their ground
        // controls over first and get a wider view of themselves.
        if (*form == kMotorbikeForm) {
            setShown(entry(playercanvas, 1), false);
            setBikeCameraEnabled(false);
            setControllerEnabled<plat::BikeController>(current_obj, false);
        } else if (*form == kRoadVehicleForm) {
            setShown(entry(playercanvas, 0), false);
            setControllerEnabled<plat::CarController>(current_obj, false);
        }
        const FlightFlags flags = *flightFlagsOf(current_obj->name());
        flags.forward = true;
        flags.up = true;
        refreshFlightButtons();
        // A form shown this very frame has not started yet; its start must not ground it again.
        if (auto* motion = current_obj->getComponent<game::FlightMotion>()) motion->keepFlagsAtStart();
        invoke(&RoboTransformControler_Vorn17::off_playeruptranslate, 2);
        if (*form == kMotorbikeForm) cameraTo(entry(players, kMotorbikeForm), 27, 8);
        if (*form == kRoadVehicleForm) cameraTo(entry(players, kRoadVehicleForm), 27, 6);
        return;
    }

    flymode = false;
    // Back on its wheels or feet: the flight's pitch and roll go, the heading stays.
    if (current_obj) {
        eng::Transform& form = current_obj->transform();
        form.setLocalEulerAngles({0, form.localEulerAngles().y, 0});
    }
    off_alltranslate();
    showUI();
    setShown(p_joystick, true);
    if (body) {
        body->setUseGravity(true);
        body->setIsKinematic(false);
    }
    refreshFlightButtons();
    const std::optional<FormIndex> form = formOf(current_obj);
    if (!form) return;
    if (*form == kMotorbikeForm) {
        setShown(entry(playercanvas, 1), true);
        setShown(p_joystick, false);
        setBikeCameraEnabled(true);
        setFollowCameraEnabled(false);
        setControllerEnabled<plat::BikeController>(current_obj, true);
    } else if (*form == kRoadVehicleForm) {
        setShown(entry(playercanvas, 0), true);
        setShown(p_joystick, false);
        setControllerEnabled<plat::CarController>(current_obj, true);
        cameraTo(entry(players, kRoadVehicleForm), 27, 6);
    } else {
        joystickForward();
    }
}

void RoboTransformControler_Vorn17::off_playeruptranslate() {
    if (const std::optional<FlightFlags> flags = current_obj ? flightFlagsOf(current_obj->name()) : std::nullopt)
        flags->up = false;
    // A climb cut short by a change of form: the sequence keeps the interface away until its end.
    if (sequenceRunning_) return;
    setShown(p_joystick, true);
    if (plat::VirtualJoystick* stick = joystick()) stick->verticalAxis = plat::VerticalAxis::Altitude;
    showUI();
}

void RoboTransformControler_Vorn17::off_playertranslate() {
    if (const std::optional<FlightFlags> flags = current_obj ? flightFlagsOf(current_obj->name()) : std::nullopt)
        flags->forward = false;
    refreshFlightButtons();
}

void RoboTransformControler_Vorn17::off_alltranslate() { clearAllFlightFlags(); }

void RoboTransformControler_Vorn17::refreshFlightButtons() {
    const std::optional<FlightFlags> flags = current_obj ? flightFlagsOf(current_obj->name()) : std::nullopt;
    // A form-to-form change leaves the new form held where it appeared, often in mid-air: landing is
    // what lets it down onto its wheels or feet.
    const eng::RigidBody* body = bodyOf(current_obj);
    const bool held = !flymode && body && body->isKinematic();
    setShown(entry(flyuibtns, 0), !flymode && !held && !sequenceRunning_);
    setShown(entry(flyuibtns, 1), (flymode || held) && !sequenceRunning_);
    setShown(hoverButton, flymode && flags && flags->forward);
}
