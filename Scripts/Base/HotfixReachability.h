#pragma once
// The reachability the package stages act on: the network monitor's stored
// reading (taken when it woke), which decides the size prompt and is recorded
// under "HotfixFail" when a version request fails.

#include "Platform/App/Application.h"
#include "Platform/App/NetworkReachability.h"

inline Platform::App::NetworkReachability MonitoredReachability() {
    // TEMPORARY until NetworkMonitor.cpp is in the library: the device's reading.
    return Platform::App::Application::internetReachability();
}
