/*
 * Moves the flying forms by flags that belong to their classes rather than to single objects.
 * FlightMotion reads them through pointers, and flightFlagsOf gives out references to the same
 * variables, so a flag written by form name takes effect in the next update of that form.
 */
#include "game/player/flight_controllers.h"

#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "game/player/form_table.h"

// The robot and the car use the same member names, but these are separate variables.
bool Roboflycontroler::car_trans_check = false;
bool Roboflycontroler::car_trans_up_check = false;
bool Carflycontroler::car_trans_check = false;
bool Carflycontroler::car_trans_up_check = false;
bool BikeflyContrloler::bike_trans_check = false;
bool BikeflyContrloler::bike_trans_up_check = false;
bool Helicoptercontroler::heli_trans_check = false;
bool Helicoptercontroler::heli_trans_up_check = false;
bool PlaneControler::plane_trans_check = false;
bool PlaneControler::plane_trans_up_check = false;

namespace game {

namespace {

const eng::StaticReset reset(clearAllFlightFlags);

}  // namespace

void FlightMotion::start() {
    if (keepFlagsAtStart_) return;
    *forward_ = false;
    *up_ = false;
}

void FlightMotion::update() {
    // With the car's step of 0.8, 60 frames move it 48 units. Both steps follow the object's own
    // axes, so a tilted form also climbs at a tilt.
    if (*forward_) transform().translate({0, 0, forwardStep_}, eng::Space::Self);
    if (*up_) transform().translate({0, upStep_, 0}, eng::Space::Self);
}

std::optional<FlightFlags> flightFlagsOf(std::string_view formName) {
    const std::optional<FormIndex> form = formIndexOf(formName);
    if (!form) return std::nullopt;
    switch (*form) {
        case kRobotForm: return FlightFlags{Roboflycontroler::car_trans_check, Roboflycontroler::car_trans_up_check};
        case kRoadVehicleForm:
            return FlightFlags{Carflycontroler::car_trans_check, Carflycontroler::car_trans_up_check};
        case kMotorbikeForm:
            return FlightFlags{BikeflyContrloler::bike_trans_check, BikeflyContrloler::bike_trans_up_check};
        case kHelicopterForm:
            return FlightFlags{Helicoptercontroler::heli_trans_check, Helicoptercontroler::heli_trans_up_check};
        case kPlaneForm: return FlightFlags{PlaneControler::plane_trans_check, PlaneControler::plane_trans_up_check};
    }
    return std::nullopt;
}

void clearAllFlightFlags() {
    // Each name here is in the form table, so the result can be dereferenced unchecked; "car"
    // covers "truck" as well.
    for (const char* form : {"robot", "car", "bike", "helicopter", "plane"}) {
        const std::optional<FlightFlags> flags = flightFlagsOf(form);
        flags->forward = false;
        flags->up = false;
    }
}

}  // namespace game
