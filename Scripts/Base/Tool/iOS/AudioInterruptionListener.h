#pragma once
// AudioInterruptionListener: silences the whole game while the operating system
// interrupts its audio or a phone call is in progress, and gives the master
// volume back half a second after the last of them has ended.
//
// The app's native side reports through SendMessage to the object named
// "AudioInterruptionListener", with one of the four handler names below and a
// text argument that is never read. The listener names its own object so when
// it wakes and keeps one live instance: a second listener takes the name, then
// destroys its own object (at the end of the frame).
//
// Ends restore through the delayed call "RestoreAudio" (0.5 s on the game clock),
// cancelled and scheduled again by every end, so several ends close together
// lead to one restore. Destroying the listener gives nothing back: a volume it
// set to 0 stays at 0. Main thread only.

#include <string>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Ref.h"

class AudioInterruptionListener : public Platform::Engine::Component {
public:
    // Seconds between the last end and the restore.
    static constexpr double RestoreDelaySeconds = 0.5;

    AudioInterruptionListener();

    // The registered live listener, or an absent Ref; never creates one.
    static Platform::Engine::Ref<AudioInterruptionListener> Instance();

    bool IsAudioInterrupted() const { return _isAudioInterrupted; }
    bool IsPhoneCallActive() const { return _isPhoneCallActive; }

    // Gives the volume back at once, unless a call is active. A restore that is
    // still pending stays scheduled and finds nothing to do.
    void ForceRestoreAudio();

    // Native message handlers; also reachable by name through SendMessage.
    void OnAudioInterruptionBegan(const std::string& message);
    void OnAudioInterruptionEnded(const std::string& message);
    void OnPhoneCallBegan(const std::string& message);
    void OnPhoneCallEnded(const std::string& message);

    void Awake() override;
    void OnDestroy() override;

private:
    void MuteAllAudio();
    void TryRestoreAudio();
    void ScheduleRestore();
    void RestoreAudio();

    static Platform::Engine::Ref<AudioInterruptionListener> _instance;

    bool _isAudioInterrupted = false;
    bool _isPhoneCallActive = false;
    float _volumeBeforeInterruption = 1.0f;
    bool _isMuted = false;
};
