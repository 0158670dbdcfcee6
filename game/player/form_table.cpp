/*
 * Turns a form's name into its index by exact, case-sensitive comparison, so "Car" matches nothing
 * while "car" and "truck" both give 1.
 */
#include "game/player/form_table.h"

namespace game {

std::optional<FormIndex> formIndexOf(std::string_view name) {
    if (name == "robot") return kRobotForm;
    if (name == "car" || name == "truck") return kRoadVehicleForm;
    if (name == "bike") return kMotorbikeForm;
    if (name == "helicopter") return kHelicopterForm;
    if (name == "plane") return kPlaneForm;
    return std::nullopt;
}

}  // namespace game
