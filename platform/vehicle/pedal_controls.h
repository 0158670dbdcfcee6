#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"

namespace eng {
class Scene;
}

namespace plat {

class ArcadeVehicle;

/// The on-screen controls of a vehicle.
enum class Pedal { Throttle, Brake, Left, Right, Handbrake };

/// Turns the pressed on-screen controls into the vehicle's control struct. The canvas's buttons call
/// `press` on pointer-down and `release` on pointer-up; several can be held at once (throttle and
/// steering). Hiding the canvas lets go of everything, so a vehicle never drives on by itself.
class PedalControls : public eng::Component {
public:
    eng::Ref<ArcadeVehicle> vehicle;

    void press(Pedal pedal);
    void release(Pedal pedal);
    bool isPressed(Pedal pedal) const { return pressed_[static_cast<std::size_t>(pedal)]; }

    void remapReferences(eng::ReferenceRemap& remap) override;

protected:
    void onDisable() override;

private:
    void apply();
    std::array<bool, 5> pressed_{};
};

/// Builds a controls canvas for `vehicle`, named `name`: steering buttons at the bottom left, brake,
/// throttle and handbrake at the bottom right of the 1280 x 720 canvas. Each button is named after its
/// pointer-down handler and argument: "press(left)", "press(right)", "press(brake)", "press(throttle)",
/// "press(handbrake)". Returns the canvas's root object; called while a scene is built.
eng::Object* buildVehicleControls(eng::Scene& scene, ArcadeVehicle& vehicle, std::string name);

}  // namespace plat
