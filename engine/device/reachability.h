#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// How the device reaches the internet, as a phone reports it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// "NotReachable", "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork".
std::string_view reachabilityName(NetworkReachability reachability);

/// Reads a setting's value: "offline", "carrier" or "lan" (or the full names above).
/// "auto" and unknown words give nothing: the machine decides.
std::optional<NetworkReachability> parseReachability(std::string_view text);

/// One network interface of the machine, as far as reachability cares.
struct NetworkInterface {
    std::string name;
    bool up = false;  // administratively up and running
    bool loopback = false;
    bool hasAddress = false;  // carries an IPv4 or IPv6 address
};

/// A non-loopback interface that is up with an address means a network: a cellular one (rmnet, ccmni,
/// wwan, ppp) counts as the carrier's, any other as a local area network, which wins when both exist
/// (phones prefer wifi too).
NetworkReachability reachabilityOf(const std::vector<NetworkInterface>& interfaces);

/// The machine's interfaces now (getifaddrs); empty when they cannot be listed.
std::vector<NetworkInterface> machineInterfaces();

}  // namespace eng
