// The native bridges' fixed answers on the platforms this build serves.

#include <gtest/gtest.h>

#include "Scripts/Base/Tool/iOS/AudioNativeBridge.h"
#include "Scripts/Base/Tool/iOS/NativeInterfacesForiOS.h"

namespace {

TEST(NativeBridgesTest, AudioBridgeAnswersWithItsFixedResults) {
    int routeChanges = 0;
    // Repeating the calls shows that the answers do not depend on earlier starts and stops of the
    // observer.
    for (int call = 0; call < 3; ++call) {
        EXPECT_FALSE(AudioNativeBridge::IsBluetoothHeadsetConnected());
        // The latency is a negative number, which no real delay can be, so callers can tell it
        // from a measurement.
        EXPECT_EQ(AudioNativeBridge::GetAudioOutputLatency(), -1.0);
        EXPECT_FALSE(AudioNativeBridge::IsPhoneCallActive());
        AudioNativeBridge::StartAudioRouteObserver([&](bool) { ++routeChanges; });
        AudioNativeBridge::StopAudioRouteObserver();
    }
    // An empty callback must be accepted too.
    AudioNativeBridge::StartAudioRouteObserver(nullptr);
    // Checked after every start and stop, so a late call would also be counted.
    EXPECT_EQ(routeChanges, 0);
}

TEST(NativeBridgesTest, IOSInterfacesDoNothingAndReportNoTrackingStatus) {
    NativeInterfacesForiOS interfaces;
    (void)interfaces;
    NativeInterfacesForiOS::NavigateToAppStore();
    NativeInterfacesForiOS::SetAudioSessionAtAppLanuch();
    NativeInterfacesForiOS::SetAudioSessionAmbient();
    NativeInterfacesForiOS::SetAudioSessionPlayback();
    NativeInterfacesForiOS::RequestATT();
    // Read after RequestATT() and then once more: the request must not move the status from 0.
    EXPECT_EQ(NativeInterfacesForiOS::GetATTAuthorizationStatus(), 0);
    EXPECT_EQ(NativeInterfacesForiOS::GetATTAuthorizationStatus(), 0);
    // Fixes the return types at compile time, so a change of width or precision stops the build.
    static_assert(std::is_same_v<decltype(NativeInterfacesForiOS::GetATTAuthorizationStatus()), std::int32_t>);
    static_assert(std::is_same_v<decltype(AudioNativeBridge::GetAudioOutputLatency()), double>);
}

}  // namespace
