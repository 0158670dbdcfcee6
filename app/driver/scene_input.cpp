#include "app/driver/scene_input.h"

namespace app {

std::optional<std::string> pressButton(eng::Runtime&, const std::string&, bool, bool, bool) {
    return "PENDING: buttons";
}
std::optional<std::string> holdStick(eng::Runtime&, const std::string&, double, double) { return "PENDING: joystick"; }
std::optional<std::string> releaseStick(eng::Runtime&, const std::string&) { return "PENDING: joystick"; }
std::optional<std::string> deliverPush(eng::Runtime&, const std::vector<std::string>&) { return "PENDING: push"; }

}  // namespace app
