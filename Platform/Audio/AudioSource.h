#pragma once
// AudioSource: plays one clip at a time on a scene object. Play starts the
// clip from 0 (again, when it already plays); the frame loop advances the
// playback time by the frame's delta time; at the clip's end it stops, or
// starts over when looping. Mute and volume are separate: a muted source keeps
// playing silently, and its volume can still change. The level it is heard at
// is its volume (0 when muted) times the listener's volume.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Engine/Component.h"

namespace Platform::Audio {

class AudioSource : public Engine::Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Setting a clip stops what plays.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    double PlaybackTime() const { return time_; }

    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    float Volume() const { return volume_; }
    // Clamped to [0, 1]; a value that is not a number is ignored.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    float AudibleLevel() const;

    void Update() override;
    // Scene fields: "mute", "volume", "loop".
    void Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext& context) override;

private:
    std::shared_ptr<const AudioClip> clip_;
    bool playing_ = false;
    double time_ = 0.0;
    bool mute_ = false;
    float volume_ = 1.0f;
    bool loop_ = false;
};

}  // namespace Platform::Audio
