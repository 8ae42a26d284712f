#include "Scripts/Base/Tool/NetworkMonitor.h"

#include "Platform/App/Application.h"
#include "Platform/App/Permissions.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/TypeRegistry.h"

using Platform::App::Application;
using Platform::App::Permissions;
using Platform::Engine::Log;

ENGINE_REGISTER_COMPONENT(NetworkMonitor, "NetworkMonitor");

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void NetworkMonitor::Awake() { Initialize(); }

void NetworkMonitor::OnDestroy() {
    OnNetworkTypeChanged.Clear();
    OnWifiConnected.Clear();
    OnWifiDisconnected.Clear();
}

bool NetworkMonitor::CheckIfWifi() const { return _networkReachability == Reachability::ReachableViaLocalAreaNetwork; }

std::string NetworkMonitor::GetNetworkInfo() const {
    return std::string("Connected: ") + BoolText(_isConnected) +
           ", Type: " + Platform::App::NetworkReachabilityName(_networkReachability) + ", IsWifi: " + BoolText(_isWifi);
}

void NetworkMonitor::ManualCheck() { CheckNetworkStatus(); }

void NetworkMonitor::Initialize() {
    Platform::Engine::DontDestroyOnLoad(gameObject());
    RequestPermissions();

    const Reachability reachability = Application::internetReachability();
    _networkReachability = reachability;
    _isConnected = reachability != Reachability::NotReachable;
    _isWifi = reachability == Reachability::ReachableViaLocalAreaNetwork;
    Log::Info(std::string("NetworkMonitor initialized. Connected: ") + BoolText(_isConnected) +
              ", Wifi: " + BoolText(_isWifi));
}

// The requests return at once; the answers are not needed by the monitor.
void NetworkMonitor::RequestPermissions() {
    for (const char* permission : {FineLocationPermission, CoarseLocationPermission}) {
        if (!Permissions::HasUserAuthorizedPermission(permission)) Permissions::RequestUserPermission(permission);
    }
}

void NetworkMonitor::CheckNetworkStatus() {
    const Reachability reachability = Application::internetReachability();
    _networkReachability = reachability;

    const bool connected = reachability != Reachability::NotReachable;
    if (connected != _isConnected) {
        _isConnected = connected;
        Log::Info(std::string("Connection status changed: ") + (connected ? "Connected" : "Disconnected"));
    }

    const bool wifi = reachability == Reachability::ReachableViaLocalAreaNetwork;
    if (wifi == _isWifi) return;
    _isWifi = wifi;
    OnNetworkTypeChanged.Raise(wifi);

    // A handler above may have run a check of its own: IsWifi() now decides.
    if (_isWifi) {
        OnWifiConnected.Raise();
        Log::Info("Network type changed to WIFI");
    } else {
        OnWifiDisconnected.Raise();
        Log::Info("Network type changed to non-WIFI");
    }
}
