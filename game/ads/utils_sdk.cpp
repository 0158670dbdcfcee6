#include "game/ads/utils_sdk.h"

#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"

namespace QuorelAdSdk {

bool UtilsSdk::isDebugOn = false;
eng::Ref<eng::Device> UtilsSdk::device;
std::string AdIDs::AppName;
std::string AdIDs::AppBundleID;
int AdIDs::NativePopupCount = 0;

namespace {

const eng::StaticReset reset([] {
    UtilsSdk::isDebugOn = false;
    UtilsSdk::device = nullptr;
    AdIDs::AppName.clear();
    AdIDs::AppBundleID.clear();
    AdIDs::NativePopupCount = 0;
});

}  // namespace

bool UtilsSdk::isInternetConnected() {
    if (!device) return false;
    const eng::NetworkReachability reach = device->app().internetReachability();
    return reach == eng::NetworkReachability::ReachableViaCarrierDataNetwork ||
           reach == eng::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void UtilsSdk::Log(std::string_view text) {
    if (isDebugOn) logInfo(text);
}

void UtilsSdk::logError(std::string_view text) {
    if (device) device->log().error(eng::printable(text));
}

void UtilsSdk::logInfo(std::string_view text) {
    if (device) device->log().info(eng::printable(text));
}

}  // namespace QuorelAdSdk
