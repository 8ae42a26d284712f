/*
 * Tracks a clip's playback position, advanced by the engine's frame time in Update, and derives
 * the audible level from the source's and listener's volumes. Play restarts from zero, while Stop,
 * a clip change or the end of an unlooped clip rewinds.
 */
#include "Platform/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "Platform/Audio/AudioListener.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/TypeRegistry.h"

namespace Platform::Audio {

ENGINE_REGISTER_COMPONENT(AudioSource, "AudioSource");

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    time_ = 0.0;
    // Without a clip the source stays stopped.
    playing_ = clip_ != nullptr;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0;
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::AudibleLevel() const {
    if (!playing_ || mute_) return 0.0f;
    return volume_ * AudioListener::Volume();
}

void AudioSource::Update() {
    if (!playing_ || !clip_) return;
    time_ += Engine::Engine::Current().DeltaTime();
    const double length = clip_->Length();
    if (time_ < length) return;
    if (loop_ && length > 0.0) {
        // Keeps the overshoot so loops do not drift: 2.5 seconds into a 2-second clip becomes 0.5.
        // Zero-length clips stop instead, as fmod by zero gives NaN.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

void AudioSource::Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext&) {
    mute_ = fields.value("mute", mute_);
    SetVolume(fields.value("volume", volume_));
    loop_ = fields.value("loop", loop_);
}

}  // namespace Platform::Audio
