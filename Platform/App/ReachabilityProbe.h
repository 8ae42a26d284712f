#pragma once
// Reads the internet reachability from Linux's network interfaces under
// /sys/class/net (the root is a parameter, so tests pass a fake tree).
//
// An interface counts when it is not loopback and is up: operstate "up", or
// "unknown" with carrier 1 (what modems and tunnels report while working).
//   carrier data: name starting with "wwan", DEVTYPE=wwan in uevent, or a modem's
//                 link type (PPP 512, raw IP 519)
//   local area:   wireless (a "wireless" or "phy80211" entry) or wired Ethernet (type 1)
// Any local-area interface wins over carrier data (traffic prefers it); other
// kinds (tunnels, unknown types) are not counted. No interface, no root: NotReachable.

#include <filesystem>

#include "Platform/App/NetworkReachability.h"

namespace Platform::App {

class ReachabilityProbe {
public:
    static constexpr const char* SystemRoot = "/sys/class/net";

    static NetworkReachability Read(const std::filesystem::path& sysClassNet);
};

}  // namespace Platform::App
