#pragma once
// NativeInterfacesForiOS: store page, audio-session modes and tracking
// authorization, for game code that calls them on every platform. On the
// platforms this build serves they do nothing; the tracking-authorization
// status is always 0.

#include <cstdint>

class NativeInterfacesForiOS {
public:
    NativeInterfacesForiOS() = default;

    static void NavigateToAppStore() {}
    static void SetAudioSessionAtAppLanuch() {}
    static void SetAudioSessionAmbient() {}
    static void SetAudioSessionPlayback() {}
    static void RequestATT() {}
    static std::int32_t GetATTAuthorizationStatus() { return 0; }
};
