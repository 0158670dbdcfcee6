#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"

namespace game {

/// The per-frame motion of a form in flight: each frame, a fixed step forward along the object's
/// own Z while the forward flag is set, then a fixed step up along its own Y while the up flag is set.
/// Steps are per frame, not per second, exactly as the forms were tuned.
///
/// Each form's class keeps its two flags as its own statics (the transformation controller switches
/// them by the current form's name); this base holds where they are and the two step lengths.
class FlightMotion : public eng::Component {
public:
    bool forwardFlag() const { return *forward_; }
    bool upFlag() const { return *up_; }
    float forwardStep() const { return forwardStep_; }
    float upStep() const { return upStep_; }
    /// A take-off came before this form's first frame: its start leaves the flags as they are.
    void keepFlagsAtStart() { keepFlagsAtStart_ = true; }

protected:
    FlightMotion(bool& forward, bool& up, float forwardStep, float upStep)
        : forward_(&forward), up_(&up), forwardStep_(forwardStep), upStep_(upStep) {}

    /// A form starts on the ground: its flags are cleared the first time it is active.
    void start() override;
    void update() override;

private:
    bool* forward_;
    bool* up_;
    float forwardStep_;
    float upStep_;
    bool keepFlagsAtStart_ = false;
};

}  // namespace game

/// The robot barely drifts forward in flight: the joystick steers it.
class Roboflycontroler : public game::FlightMotion {
public:
    static bool car_trans_check;
    static bool car_trans_up_check;
    Roboflycontroler() : FlightMotion(car_trans_check, car_trans_up_check, 0.001f, 0.2f) {}
};

class Carflycontroler : public game::FlightMotion {
public:
    static bool car_trans_check;
    static bool car_trans_up_check;
    Carflycontroler() : FlightMotion(car_trans_check, car_trans_up_check, 0.8f, 0.2f) {}
};

class BikeflyContrloler : public game::FlightMotion {
public:
    static bool bike_trans_check;
    static bool bike_trans_up_check;
    BikeflyContrloler() : FlightMotion(bike_trans_check, bike_trans_up_check, 0.7f, 0.3f) {}
};

class Helicoptercontroler : public game::FlightMotion {
public:
    static bool heli_trans_check;
    static bool heli_trans_up_check;
    Helicoptercontroler() : FlightMotion(heli_trans_check, heli_trans_up_check, 0.7f, 0.2f) {}
};

class PlaneControler : public game::FlightMotion {
public:
    static bool plane_trans_check;
    static bool plane_trans_up_check;
    PlaneControler() : FlightMotion(plane_trans_check, plane_trans_up_check, 1.0f, 0.2f) {}
};

namespace game {

/// The two flags of one form's flight class.
struct FlightFlags {
    bool& forward;
    bool& up;
};

/// The flags of the form named `formName` ("car" and "truck" share the road vehicle's); nothing for a
/// name outside the form table.
std::optional<FlightFlags> flightFlagsOf(std::string_view formName);

/// Clears all ten flags: nothing flies forward or climbs.
void clearAllFlightFlags();

}  // namespace game
