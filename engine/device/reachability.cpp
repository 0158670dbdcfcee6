#include "engine/device/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <map>

namespace eng {

std::string_view reachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

std::optional<NetworkReachability> parseReachability(std::string_view text) {
    using R = NetworkReachability;
    for (R r : {R::NotReachable, R::ReachableViaCarrierDataNetwork, R::ReachableViaLocalAreaNetwork}) {
        if (text == reachabilityName(r)) return r;
    }
    if (text == "offline") return R::NotReachable;
    if (text == "carrier") return R::ReachableViaCarrierDataNetwork;
    if (text == "lan") return R::ReachableViaLocalAreaNetwork;
    return std::nullopt;
}

NetworkReachability reachabilityOf(const std::vector<NetworkInterface>& interfaces) {
    static constexpr std::array<std::string_view, 4> kCellular = {"rmnet", "ccmni", "wwan", "ppp"};
    bool carrier = false;
    for (const NetworkInterface& i : interfaces) {
        if (!i.up || i.loopback || !i.hasAddress) continue;
        const bool cellular = std::any_of(kCellular.begin(), kCellular.end(),
                                          [&](std::string_view prefix) { return i.name.starts_with(prefix); });
        if (!cellular) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<NetworkInterface> machineInterfaces() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    // getifaddrs lists an interface once per address family; fold them into one entry per name.
    std::map<std::string, NetworkInterface> byName;
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        NetworkInterface& i = byName[a->ifa_name];
        i.name = a->ifa_name;
        i.up = (a->ifa_flags & IFF_UP) != 0 && (a->ifa_flags & IFF_RUNNING) != 0;
        i.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        const int family = a->ifa_addr != nullptr ? a->ifa_addr->sa_family : AF_UNSPEC;
        i.hasAddress = i.hasAddress || family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    std::vector<NetworkInterface> out;
    out.reserve(byName.size());
    for (auto& [name, i] : byName) out.push_back(std::move(i));
    return out;
}

}  // namespace eng
