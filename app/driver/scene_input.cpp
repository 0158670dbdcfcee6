#include "app/driver/scene_input.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/messaging/messaging_service.h"

namespace app {

std::optional<std::string> pressButton(eng::Runtime& runtime, const std::string& name, bool down, bool up, bool click) {
    eng::Scene* scene = runtime.activeScene();
    if (!scene) return "no scene is loaded";
    if (scene->findAll(name).empty()) return "no active object named '" + name + "'";
    eng::Button* button = namedComponent<eng::Button>(*scene, name);
    if (!button) return "'" + name + "' has no button";
    if (!button->isActiveAndEnabled()) return "the button '" + name + "' is switched off";
    if (click && !button->interactable) return "the button '" + name + "' is not interactable";
    if (down) button->pointerDown();
    if (up) button->pointerUp();
    if (click) button->click();
    return std::nullopt;
}

namespace {

// The joystick on the first active object named `name`, or why there is none.
plat::VirtualJoystick* findStick(eng::Runtime& runtime, const std::string& name, std::string& complaint) {
    eng::Scene* scene = runtime.activeScene();
    auto* stick = scene ? namedComponent<plat::VirtualJoystick>(*scene, name) : nullptr;
    if (!stick) {
        complaint = "no active joystick named '" + name + "'";
        return nullptr;
    }
    if (stick->isActiveAndEnabled()) return stick;
    complaint = "the joystick '" + name + "' is switched off";
    return nullptr;
}

}  // namespace

std::optional<std::string> holdStick(eng::Runtime& runtime, const std::string& name, double x, double y) {
    std::string complaint;
    plat::VirtualJoystick* stick = findStick(runtime, name, complaint);
    if (!stick) return complaint;
    stick->hold({static_cast<float>(x), static_cast<float>(y)});
    return std::nullopt;
}

std::optional<std::string> releaseStick(eng::Runtime& runtime, const std::string& name) {
    std::string complaint;
    plat::VirtualJoystick* stick = findStick(runtime, name, complaint);
    if (!stick) return complaint;
    stick->release();
    return std::nullopt;
}
std::optional<std::string> deliverPush(eng::Runtime& runtime, const std::vector<std::string>& args) {
    auto* messaging = runtime.services().find<plat::MessagingService>();
    if (!messaging) return "push: this run has no messaging service";
    plat::PushMessage message;
    message.opened = args[0] == "tapped";
    message.sender = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::size_t eq = args[i].find('=');
        message.data.set(args[i].substr(0, eq), args[i].substr(eq + 1));
    }
    messaging->deliver(std::move(message));
    return std::nullopt;
}

}  // namespace app
