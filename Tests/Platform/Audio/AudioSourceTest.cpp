#include <gtest/gtest.h>

#include "Platform/Audio/AudioListener.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Engine/EngineCore.h"

namespace {

using namespace Platform::Engine;
using Platform::Audio::AudioClip;
using Platform::Audio::AudioSource;

TEST(AudioSource, PlaysItsClipToTheEndOnTheGameClockOrLoops) {
    Engine engine;
    auto& source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "nothing to play";
    source.SetClip(std::make_shared<AudioClip>("beat", 0.5));
    source.Play();
    engine.Step(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlaybackTime(), 0.25);
    engine.Step(0.25f);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    engine.Step(0.375f);
    engine.Step(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlaybackTime(), 0.125);
}

TEST(AudioSource, MuteAndVolumeAreSeparateAndTheListenerScalesTheLevel) {
    Engine engine;
    auto& source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source.SetClip(std::make_shared<AudioClip>("beat", 10.0));
    source.Play();
    source.SetVolume(0.5f);
    source.SetMute(true);
    EXPECT_EQ(source.AudibleLevel(), 0.0f);
    EXPECT_EQ(source.Volume(), 0.5f);
    source.SetMute(false);
    Platform::Audio::AudioListener::SetVolume(0.5f);
    EXPECT_EQ(source.AudibleLevel(), 0.25f);
    Platform::Audio::AudioListener::SetVolume(1.0f);
    source.SetVolume(2.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_THROW(AudioClip("bad", -1.0), std::invalid_argument);
}

}  // namespace
