#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/signal.h"
#include "engine/device/reachability.h"

namespace eng {

/// Which device the game believes it runs on. Android is the game's own target and the default; the
/// desktop identity takes the game's "other platforms" paths.
enum class Platform { Android, Desktop };

/// "android" or "desktop".
std::string_view platformName(Platform platform);
/// Reads "android" or "desktop"; anything else gives nothing.
std::optional<Platform> parsePlatform(std::string_view text);

/// The application as the game sees it: quitting, internet reachability, screen sleep and identity.
class App {
public:
    /// Screen sleep values the game uses, as phones define them.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    /// `identifier`: the app's package name as the platform reports it.
    App(Platform platform, std::string identifier) : platform_(platform), identifier_(std::move(identifier)) {}

    /// Called by the game to end the app. The runtime ends the frame loop once it sees the request.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    /// Observers of every quit call.
    Signal<>& quitting() { return quitting_; }

    /// The override when one is set (--offline, the settings file), otherwise read from the machine's
    /// network interfaces at each call, as a phone reports it as it is now.
    NetworkReachability internetReachability() const;
    void setReachabilityOverride(std::optional<NetworkReachability> reachability) { reachability_ = reachability; }
    std::optional<NetworkReachability> reachabilityOverride() const { return reachability_; }

    /// Seconds before the screen dims, or `kNeverSleep` / `kSystemSetting`.
    int sleepTimeout() const { return sleepTimeout_; }
    /// Called by the game; every call is reported to `sleepTimeoutChanged()`.
    void setSleepTimeout(int value);
    Signal<int>& sleepTimeoutChanged() { return sleepTimeoutChanged_; }

    Platform platform() const { return platform_; }
    const std::string& identifier() const { return identifier_; }
    /// On a phone the build names the package; here whoever assembles the run does, from its settings,
    /// before the services that ask for it are made.
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

private:
    Platform platform_;
    std::string identifier_;
    bool quitRequested_ = false;
    Signal<> quitting_;
    std::optional<NetworkReachability> reachability_;
    int sleepTimeout_ = kSystemSetting;
    Signal<int> sleepTimeoutChanged_;
};

}  // namespace eng
