#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Audio/AudioListener.h"

using Platform::Audio::AudioListener;

TEST(AudioListener, VolumeStartsFullAndIsClampedToTheUnitRange) {
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {infinity, 1.0f}, {-infinity, 0.0f},
    };
    for (const auto& [set, expected] : cases) {
        SCOPED_TRACE(set);
        AudioListener::SetVolume(set);
        EXPECT_EQ(AudioListener::Volume(), expected);
    }
    AudioListener::SetVolume(0.5f);
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_EQ(AudioListener::Volume(), 0.5f) << "not a number leaves the volume as it was";
    AudioListener::SetVolume(1.0f);
}
