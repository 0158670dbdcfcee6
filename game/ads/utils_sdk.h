#pragma once

#include <string>
#include <string_view>

#include "engine/base/ref.h"

namespace eng {
class Device;
}

namespace QuorelAdSdk {

/// The promotion SDK's hook into the device: its debug switch, the internet check and its log.
class UtilsSdk {
public:
    /// Debug lines ("URL is: ", "WWW Ok!: ") are written only while this is on; set at configuration.
    static bool isDebugOn;
    /// The device of this run, handed over by the first `Marvanklocal` to awake; absent between runs.
    static eng::Ref<eng::Device> device;

    /// True when the platform reports the internet reachable over a carrier network or a LAN.
    static bool isInternetConnected();
    /// A debug line: written to the log only while `isDebugOn`.
    static void Log(std::string_view text);
    /// The SDK's error-log and info lines, with control characters written out. Without a device
    /// (no run yet) there is no log to write to and the line is dropped.
    static void logError(std::string_view text);
    static void logInfo(std::string_view text);
};

/// What the last promo document and the configuration said about the app and its promoted games.
class AdIDs {
public:
    static std::string AppName;
    static std::string AppBundleID;
    /// The number of promoted games in the last "IDs" element read.
    static int NativePopupCount;
};

}  // namespace QuorelAdSdk
