#pragma once
// BgmDirector: background music played by the sequence of the SequenceDirector
// on its object. When it wakes it pauses the director and collects the audio
// sources on its object and its active descendants. The game code starts the
// sequence (Play), makes one named group of sources audible with all the others
// muted (SwitchGroup), and fades the volume of every collected source, muted or
// not, along the authored curves (Fade).
//
// The editor fields (fade duration, the two curves, the groups) come from the
// scene ("fadeDuration", "fadeInCurve", "fadeOutCurve" as lists of keys
// {time, value, inTangent, outTangent}, "audioSourceGroups" as
// [{"name", "sources": [ids]}]) or from the setters before the component wakes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Engine/Component.h"
#include "Platform/Engine/ComponentTraits.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Runtime/SequenceExtensions/Extensions/AudioSourceGroup.h"

namespace ZentFrame::Sequence::Extensions {

class BgmDirector : public Platform::Engine::Component {
public:
    using RequiredComponents = Platform::Engine::RequireComponents<Platform::Sequence::SequenceDirector>;

    enum class FadeType : std::int32_t { None = 0, FadeIn = 1, FadeOut = 2 };

    void Awake() override;
    void Update() override;

    void Play();
    // Mutes every collected source, then unmutes the named group's sources.
    // std::out_of_range for a name no group has (the music stays silent),
    // std::invalid_argument for an absent name.
    void SwitchGroup(const std::optional<std::string>& groupName);
    // Starts (or restarts) a fade.
    void Fade(FadeType fadeType);

    // Editor fields; the groups are indexed when the component wakes.
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
    void SetFadeInCurve(Platform::Math::AnimationCurve curve) { _fadeInCurve = std::move(curve); }
    void SetFadeOutCurve(Platform::Math::AnimationCurve curve) { _fadeOutCurve = std::move(curve); }
    void SetAudioSourceGroups(std::vector<AudioSourceGroup> groups) { _audioSourceGroups = std::move(groups); }
    void Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext& context) override;

    bool IsFading() const { return _isFading; }
    const std::vector<Platform::Engine::Ref<Platform::Audio::AudioSource>>& AudioSources() const {
        return _audioSources;
    }

private:
    void SetupAudioSources();
    void SetupDic();
    const Platform::Math::AnimationCurve& CurveFor(FadeType fadeType) const;

    Platform::Engine::Ref<Platform::Sequence::SequenceDirector> _director;
    float _fadeDuration = 0.5f;
    Platform::Math::AnimationCurve _fadeInCurve = Platform::Math::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Platform::Math::AnimationCurve _fadeOutCurve = Platform::Math::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    std::vector<AudioSourceGroup> _audioSourceGroups;
    std::map<std::string, AudioSourceGroup> _audioSourceGroupDic;
    std::vector<Platform::Engine::Ref<Platform::Audio::AudioSource>> _audioSources;
    float _fadeTimer = 0.0f;
    FadeType _fadeType = FadeType::None;
    bool _isFading = false;
};

}  // namespace ZentFrame::Sequence::Extensions
