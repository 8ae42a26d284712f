/*
 * Turns four named messages into two flags, interrupted and in a call, and mutes or restores the
 * master volume from them. A begin sets its flag and mutes at once; an end clears flags and
 * schedules RestoreAudio, which checks both flags again before it acts. _isMuted marks that
 * _volumeBeforeInterruption holds a volume still to be given back, so a mute saves it once and a
 * restore uses it once. Awake registers the handlers and claims the static _instance, which
 * OnDestroy releases.
 */
#include "Scripts/Base/Tool/iOS/AudioInterruptionListener.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "Platform/Audio/AudioListener.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/TypeRegistry.h"

using Platform::Audio::AudioListener;
using Platform::Engine::Log;

ENGINE_REGISTER_COMPONENT(AudioInterruptionListener, "AudioInterruptionListener");

namespace {

constexpr std::string_view ObjectName = "AudioInterruptionListener";
constexpr std::string_view RestoreMethod = "RestoreAudio";

std::string Tagged(std::string_view text) { return "[AudioInterruptionListener] " + std::string(text); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The shortest text that reads back as the same float, in the float's usual
// text form: "1", "0.5", "0.0001", and exponent form below that ("1E-05").
std::string VolumeText(float value) {
    // Fixed form needs at most 39 digits before the point for a float, so 64 characters are
    // enough; a failed conversion would give an empty text.
    char buffer[64];
    const bool tiny = value != 0.0f && std::fabs(value) < 1e-4f;
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      tiny ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, error == std::errc{} ? end : buffer);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace

Platform::Engine::Ref<AudioInterruptionListener> AudioInterruptionListener::_instance;

AudioInterruptionListener::AudioInterruptionListener() = default;

Platform::Engine::Ref<AudioInterruptionListener> AudioInterruptionListener::Instance() { return _instance; }

void AudioInterruptionListener::Awake() {
    RegisterMethod("OnAudioInterruptionBegan", [this](const std::string& m) { OnAudioInterruptionBegan(m); });
    RegisterMethod("OnAudioInterruptionEnded", [this](const std::string& m) { OnAudioInterruptionEnded(m); });
    RegisterMethod("OnPhoneCallBegan", [this](const std::string& m) { OnPhoneCallBegan(m); });
    RegisterMethod("OnPhoneCallEnded", [this](const std::string& m) { OnPhoneCallEnded(m); });
    // ScheduleRestore reaches this one by name, so it has to be registered under the same
    // constant.
    RegisterMethod(std::string(RestoreMethod), [this](const std::string&) { RestoreAudio(); });

    // Named first, so a duplicate answers to the name too until it is gone.
    gameObject().SetName(std::string(ObjectName));

    AudioInterruptionListener* registered = _instance.Get();
    // A duplicate leaves before it takes _instance or is marked to survive scene loads; the first
    // listener stays registered.
    if (registered && registered != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject());
    Log::Info(Tagged("Initialized"));
}

void AudioInterruptionListener::OnDestroy() {
    // A duplicate being destroyed is not the registered one and must not clear the slot of the
    // listener that is.
    if (_instance == Platform::Engine::Ref<AudioInterruptionListener>(this)) _instance = nullptr;
}

void AudioInterruptionListener::OnAudioInterruptionBegan(const std::string&) {
    Log::Warning(Tagged("Audio interruption BEGAN"));
    _isAudioInterrupted = true;
    MuteAllAudio();
}

void AudioInterruptionListener::OnAudioInterruptionEnded(const std::string&) {
    Log::Warning(Tagged("Audio interruption ENDED, phoneCallActive=") + BoolText(_isPhoneCallActive));
    // Cleared before TryRestoreAudio, which reads the flag and would otherwise refuse.
    _isAudioInterrupted = false;
    TryRestoreAudio();
}

void AudioInterruptionListener::OnPhoneCallBegan(const std::string&) {
    Log::Warning(Tagged("Phone call BEGAN"));
    _isPhoneCallActive = true;
    MuteAllAudio();
}

// The end of a call also ends an interruption still flagged, and restores directly.
void AudioInterruptionListener::OnPhoneCallEnded(const std::string&) {
    Log::Warning(Tagged("Phone call ENDED"));
    _isAudioInterrupted = false;
    _isPhoneCallActive = false;
    ScheduleRestore();
}

void AudioInterruptionListener::ForceRestoreAudio() {
    if (_isPhoneCallActive) {
        Log::Info(Tagged("ForceRestoreAudio skipped: phone call active"));
        return;
    }
    // RestoreAudio aborts while this flag is set, so forcing a restore means dropping the
    // interruption first.
    _isAudioInterrupted = false;
    RestoreAudio();
}

// A second mute keeps the volume saved by the first.
void AudioInterruptionListener::MuteAllAudio() {
    // With a volume of 0.8, an interruption saves 0.8 and sets 0; a call arriving then would save
    // that 0 and the later restore would stay silent.
    if (_isMuted) return;
    _isMuted = true;
    _volumeBeforeInterruption = AudioListener::Volume();
    AudioListener::SetVolume(0.0f);
    Log::Info(Tagged("Audio muted, previous volume: ") + VolumeText(_volumeBeforeInterruption));
}

void AudioInterruptionListener::TryRestoreAudio() {
    // When an interruption ends during a call nothing is scheduled here; the end of the call does
    // it.
    if (_isAudioInterrupted || _isPhoneCallActive) {
        Log::Info(Tagged("Cannot restore yet: interrupted=") + BoolText(_isAudioInterrupted) +
                  ", phoneCall=" + BoolText(_isPhoneCallActive));
        return;
    }
    ScheduleRestore();
}

void AudioInterruptionListener::ScheduleRestore() {
    // The delay counts from the latest end: ends at 10.0 s and 10.3 s give one restore at about
    // 10.8 s.
    CancelInvoke(RestoreMethod);
    Invoke(RestoreMethod, RestoreDelaySeconds);
}

void AudioInterruptionListener::RestoreAudio() {
    // After ForceRestoreAudio a pending call arrives here unmuted; going on would overwrite a
    // volume set in the meantime.
    if (!_isMuted) return;
    // A new interruption or call may have begun during the delay. _isMuted stays true, so its end
    // can still restore the saved volume.
    if (_isAudioInterrupted || _isPhoneCallActive) {
        Log::Info(Tagged("RestoreAudio aborted: still interrupted or in call"));
        return;
    }
    _isMuted = false;
    AudioListener::SetVolume(_volumeBeforeInterruption);
    Log::Info(Tagged("Audio restored, volume: ") + VolumeText(_volumeBeforeInterruption));
}
