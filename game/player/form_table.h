#pragma once

#include <optional>
#include <string_view>

namespace game {

/// Where each form sits in the controller's `players` list. A form is known by its object's name.
enum FormIndex : int {
    kRobotForm = 0,
    kRoadVehicleForm = 1,  // named "car" or "truck" by the scene
    kMotorbikeForm = 2,
    kHelicopterForm = 3,
    kPlaneForm = 4,
};

inline constexpr int kFormCount = 5;

/// The form a name stands for: "robot", "car" and "truck" (the one road vehicle), "bike",
/// "helicopter", "plane"; nothing for any other name, which every form branch then leaves alone.
std::optional<FormIndex> formIndexOf(std::string_view name);

}  // namespace game
