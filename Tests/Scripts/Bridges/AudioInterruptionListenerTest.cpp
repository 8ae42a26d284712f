// The audio interruption listener on the game clock: native messages arrive
// through SendMessage by object name, the restore is a delayed call 0.5 s after
// the last end, and the master volume is the platform's global listener volume.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Audio/AudioListener.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/SendMessage.h"
#include "Scripts/Base/Tool/iOS/AudioInterruptionListener.h"

using Platform::Audio::AudioListener;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::Ref;

namespace {

constexpr std::string_view Prefix = "[AudioInterruptionListener] ";
constexpr float StartVolume = 0.75f;
constexpr float FrameSeconds = 0.125f;  // exact in binary, so 0.5 s is exactly four frames

class AudioInterruptionListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioListener::SetVolume(StartVolume);
        host_ = GameObject::Create("Host");
        listener_ = &host_->AddComponent<AudioInterruptionListener>();
        wakeLines_ = Lines();
        log_.Clear();
    }

    // What the native side does: a message to the object by name, with a text nobody reads.
    static void Send(std::string_view method, const std::string& text = "ignored") {
        ASSERT_TRUE(Platform::Engine::SendMessage("AudioInterruptionListener", method, text)) << method;
    }

    void Wait(double seconds) {
        for (double waited = 0; waited < seconds; waited += FrameSeconds) engine_.Step(FrameSeconds);
    }

    // The listener's lines without their prefix, as "W text" or "I text".
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log_.Entries()) {
            std::string_view text = entry.text;
            if (!text.starts_with(Prefix)) continue;
            text.remove_prefix(Prefix.size());
            lines.push_back((entry.level == LogLevel::Warning ? "W " : entry.level == LogLevel::Info ? "I " : "E ") +
                            std::string(text));
        }
        return lines;
    }

    static float Volume() { return AudioListener::Volume(); }

    LogCapture log_;
    std::vector<std::string> wakeLines_;
    Engine engine_;
    Ref<GameObject> host_;
    AudioInterruptionListener* listener_ = nullptr;
};

TEST_F(AudioInterruptionListenerTest, WakesUnderItsMessageNameAndRegisters) {
    EXPECT_EQ(host_->Name(), "AudioInterruptionListener");
    EXPECT_TRUE(host_->KeptAcrossLoads());
    EXPECT_EQ(AudioInterruptionListener::Instance().Get(), listener_);
    EXPECT_FALSE(listener_->IsAudioInterrupted());
    EXPECT_FALSE(listener_->IsPhoneCallActive());
    EXPECT_EQ(wakeLines_, (std::vector<std::string>{"I Initialized"}));
}

TEST_F(AudioInterruptionListenerTest, InterruptionMutesAndTheVolumeReturnsHalfASecondAfterItsEnd) {
    Send("OnAudioInterruptionBegan");
    EXPECT_TRUE(listener_->IsAudioInterrupted());
    EXPECT_EQ(Volume(), 0.0f);

    AudioListener::SetVolume(0.25f);  // someone else's change while muted does not survive the restore
    Send("OnAudioInterruptionEnded", "");
    EXPECT_FALSE(listener_->IsAudioInterrupted());
    Wait(0.375);
    EXPECT_EQ(Volume(), 0.25f);
    Wait(0.125);
    EXPECT_EQ(Volume(), StartVolume);

    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "W Audio interruption BEGAN",
                           "I Audio muted, previous volume: 0.75",
                           "W Audio interruption ENDED, phoneCallActive=False",
                           "I Audio restored, volume: 0.75",
                       }));
}

TEST_F(AudioInterruptionListenerTest, SecondBeginSavesNothing) {
    Send("OnAudioInterruptionBegan");
    AudioListener::SetVolume(0.5f);
    Send("OnAudioInterruptionBegan");
    EXPECT_EQ(Volume(), 0.5f);  // the second mute does nothing at all
    Send("OnAudioInterruptionEnded");
    Wait(0.5);
    EXPECT_EQ(Volume(), StartVolume);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "W Audio interruption BEGAN",
                           "I Audio muted, previous volume: 0.75",
                           "W Audio interruption BEGAN",
                           "W Audio interruption ENDED, phoneCallActive=False",
                           "I Audio restored, volume: 0.75",
                       }));
}

TEST_F(AudioInterruptionListenerTest, CallDuringAnInterruptionKeepsTheAudioMutedUntilTheCallEnds) {
    Send("OnAudioInterruptionBegan");
    Send("OnPhoneCallBegan");
    Send("OnAudioInterruptionEnded");
    EXPECT_FALSE(listener_->IsAudioInterrupted());
    EXPECT_TRUE(listener_->IsPhoneCallActive());
    Wait(2.0);
    EXPECT_EQ(Volume(), 0.0f);

    Send("OnPhoneCallEnded");
    EXPECT_FALSE(listener_->IsPhoneCallActive());
    Wait(0.375);
    EXPECT_EQ(Volume(), 0.0f);
    Wait(0.125);
    EXPECT_EQ(Volume(), StartVolume);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "W Audio interruption BEGAN",
                           "I Audio muted, previous volume: 0.75",
                           "W Phone call BEGAN",
                           "W Audio interruption ENDED, phoneCallActive=True",
                           "I Cannot restore yet: interrupted=False, phoneCall=True",
                           "W Phone call ENDED",
                           "I Audio restored, volume: 0.75",
                       }));
}

TEST_F(AudioInterruptionListenerTest, CallEndClearsAnInterruptionStillFlagged) {
    Send("OnAudioInterruptionBegan");
    Send("OnPhoneCallBegan");
    Send("OnPhoneCallEnded");
    EXPECT_FALSE(listener_->IsAudioInterrupted());
    EXPECT_FALSE(listener_->IsPhoneCallActive());
    Wait(0.5);
    EXPECT_EQ(Volume(), StartVolume);
}

TEST_F(AudioInterruptionListenerTest, NewInterruptionInsideTheWaitAbortsTheRestore) {
    Send("OnAudioInterruptionBegan");
    Send("OnAudioInterruptionEnded");
    Wait(0.25);
    Send("OnAudioInterruptionBegan");
    Wait(0.25);
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_EQ(Lines().back(), "I RestoreAudio aborted: still interrupted or in call");
    Wait(2.0);
    EXPECT_EQ(Volume(), 0.0f);

    Send("OnAudioInterruptionEnded");
    Wait(0.5);
    EXPECT_EQ(Volume(), StartVolume);  // still the volume from before the first begin
}

TEST_F(AudioInterruptionListenerTest, SeveralEndsLeadToOneRestoreAfterTheLast) {
    Send("OnAudioInterruptionBegan");
    Send("OnAudioInterruptionEnded");
    Wait(0.25);
    Send("OnPhoneCallEnded");  // an end without its begin reschedules all the same
    Wait(0.375);
    EXPECT_EQ(Volume(), 0.0f);
    Wait(0.125);
    EXPECT_EQ(Volume(), StartVolume);
    Wait(1.0);
    const auto lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "I Audio restored, volume: 0.75"), 1);
}

TEST_F(AudioInterruptionListenerTest, EndsWithoutAMuteChangeNothing) {
    Send("OnAudioInterruptionEnded");
    Send("OnPhoneCallEnded");
    Wait(1.0);
    EXPECT_EQ(Volume(), StartVolume);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "W Audio interruption ENDED, phoneCallActive=False",
                           "W Phone call ENDED",
                       }));
}

TEST_F(AudioInterruptionListenerTest, ForceRestoreGivesTheVolumeBackUnlessACallIsActive) {
    // Only an interruption: back at once; a restore still pending later finds nothing to do.
    Send("OnAudioInterruptionBegan");
    Send("OnAudioInterruptionEnded");
    Send("OnAudioInterruptionBegan");
    listener_->ForceRestoreAudio();
    EXPECT_FALSE(listener_->IsAudioInterrupted());
    EXPECT_EQ(Volume(), StartVolume);
    EXPECT_TRUE(listener_->IsInvoking("RestoreAudio"));
    log_.Clear();
    Wait(0.5);
    EXPECT_TRUE(Lines().empty());

    // During a call: skipped, nothing changes.
    Send("OnPhoneCallBegan");
    Send("OnAudioInterruptionBegan");
    log_.Clear();
    listener_->ForceRestoreAudio();
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_TRUE(listener_->IsAudioInterrupted());
    EXPECT_TRUE(listener_->IsPhoneCallActive());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"I ForceRestoreAudio skipped: phone call active"}));
}

TEST_F(AudioInterruptionListenerTest, ASecondListenerTakesTheNameThenIsDestroyed) {
    auto second = GameObject::Create("Second");
    auto& duplicate = second->AddComponent<AudioInterruptionListener>();
    EXPECT_EQ(second->Name(), "AudioInterruptionListener");
    EXPECT_EQ(AudioInterruptionListener::Instance().Get(), listener_);
    EXPECT_NE(AudioInterruptionListener::Instance().Get(), &duplicate);
    EXPECT_TRUE(Lines().empty());  // it never registered

    engine_.Step(FrameSeconds);  // the duplicate's object goes at the end of the frame
    EXPECT_FALSE(second);
    EXPECT_TRUE(host_);
    EXPECT_EQ(AudioInterruptionListener::Instance().Get(), listener_);
    Send("OnPhoneCallBegan");
    EXPECT_TRUE(listener_->IsPhoneCallActive());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"W Phone call BEGAN", "I Audio muted, previous volume: 0.75"}));

    // Destroying the listener gives nothing back; a new one then registers in its place.
    Platform::Engine::DestroyImmediate(host_);
    EXPECT_EQ(AudioInterruptionListener::Instance().Get(), nullptr);
    EXPECT_EQ(Volume(), 0.0f);
    log_.Clear();
    auto replacement = GameObject::Create("Replacement");
    auto& next = replacement->AddComponent<AudioInterruptionListener>();
    EXPECT_EQ(AudioInterruptionListener::Instance().Get(), &next);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"I Initialized"}));
    engine_.Step(FrameSeconds);
    EXPECT_TRUE(replacement);
}

}  // namespace
