#pragma once
// AudioNativeBridge: the game code's one interface to the device's audio route,
// headset, output latency and phone-call state. This build serves Android,
// where none of these is known through this bridge: every operation answers
// with a fixed result and the route observer never fires.

#include <functional>

class AudioNativeBridge {
public:
    AudioNativeBridge() = delete;

    static bool IsBluetoothHeadsetConnected() { return false; }

    // The handler is neither kept nor called.
    static void StartAudioRouteObserver(const std::function<void(bool)>& onRouteChanged) { (void)onRouteChanged; }
    static void StopAudioRouteObserver() {}

    // Seconds of output latency; -1.0 means not known.
    static double GetAudioOutputLatency() { return -1.0; }

    static bool IsPhoneCallActive() { return false; }
};
