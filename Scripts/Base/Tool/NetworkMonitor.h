#pragma once
// NetworkMonitor: the process-wide record of the device's internet reachability,
// a singleton component reached through SingletonComponent<NetworkMonitor>::Instance().
//
// It does not poll. The reachability is read once when the monitor wakes and
// again at each ManualCheck(); every reader sees the last value read. Waking
// also asks for the two location permissions (without waiting for answers),
// keeps the monitor's object across scene loads and writes
// "NetworkMonitor initialized. Connected: {0}, Wifi: {1}"; no event is raised then.
//
// ManualCheck() stores the new reading and reports changes: a change of the
// connection writes "Connection status changed: Connected" / "... Disconnected";
// a flip of the Wi-Fi state raises OnNetworkTypeChanged(isWifi), then
// OnWifiConnected or OnWifiDisconnected, chosen by IsWifi() as it stands after
// the first event's handlers ran, and then writes "Network type changed to WIFI"
// or "... non-WIFI". An exception from a handler leaves the check there (later
// events and the line are skipped; the state already stored stays) and reaches
// the caller of ManualCheck.
//
// Destroying the monitor drops every handler of its events and, unlike the
// other singletons, does not mark the type as quitting: a later Instance()
// makes a fresh monitor, which wakes again.
//
// Everything but adding and removing handlers (thread-safe) runs on the main thread.

#include <string>

#include "Platform/App/NetworkReachability.h"
#include "Scripts/Base/Tool/NetworkEvent.h"
#include "Scripts/Base/Tool/SingletonComponent.h"

class NetworkMonitor : public SingletonComponent<NetworkMonitor> {
public:
    using Reachability = Platform::App::NetworkReachability;

    static constexpr const char* FineLocationPermission = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* CoarseLocationPermission = "android.permission.ACCESS_COARSE_LOCATION";

    // Raised when the Wi-Fi state flips; the argument is true when the new reachability is Wi-Fi.
    NetworkEvent<NetworkMonitor, bool> OnNetworkTypeChanged;
    NetworkEvent<NetworkMonitor> OnWifiConnected;
    NetworkEvent<NetworkMonitor> OnWifiDisconnected;

    // The stored state of the last reading; none of these reads afresh.
    bool IsConnected() const { return _isConnected; }
    bool IsWifi() const { return _isWifi; }
    Reachability NetworkReachability() const { return _networkReachability; }
    bool CheckIfWifi() const;
    // "Connected: {0}, Type: {1}, IsWifi: {2}".
    std::string GetNetworkInfo() const;

    // Reads the reachability again and reports what changed.
    void ManualCheck();

    void Awake() override;
    // Replaces the base's handler on purpose: the quitting flag stays clear.
    void OnDestroy() override;

private:
    void Initialize();
    void RequestPermissions();
    void CheckNetworkStatus();

    bool _isConnected = false;
    bool _isWifi = false;
    Reachability _networkReachability = Reachability::NotReachable;
};
