#include "engine/device/app.h"

namespace eng {

std::string_view platformName(Platform platform) { return platform == Platform::Desktop ? "desktop" : "android"; }

std::optional<Platform> parsePlatform(std::string_view text) {
    if (text == "android") return Platform::Android;
    if (text == "desktop") return Platform::Desktop;
    return std::nullopt;
}

void App::quit() {
    quitRequested_ = true;
    quitting_.emit();
}

NetworkReachability App::internetReachability() const {
    return reachability_ ? *reachability_ : reachabilityOf(machineInterfaces());
}

void App::setSleepTimeout(int value) {
    sleepTimeout_ = value;
    sleepTimeoutChanged_.emit(value);
}

}  // namespace eng
