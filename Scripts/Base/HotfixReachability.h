#pragma once
// The reachability the package stages act on: the network monitor's stored
// reading (taken when it woke, or at its last ManualCheck). It decides the size
// prompt and is recorded under "HotfixFail" when a version request fails.

#include "Platform/App/NetworkReachability.h"
#include "Scripts/Base/Tool/NetworkMonitor.h"

inline Platform::App::NetworkReachability MonitoredReachability() {
    const auto monitor = NetworkMonitor::Instance();
    return monitor ? monitor->NetworkReachability() : Platform::App::NetworkReachability::NotReachable;
}
