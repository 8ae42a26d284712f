#include "Runtime/SequenceExtensions/Extensions/BgmDirector.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/SceneLoadContext.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Math/MathJson.h"
#include "Runtime/SequenceExtensions/Extensions/NamedLookup.h"

namespace ZentFrame::Sequence::Extensions {

using Platform::Audio::AudioSource;
using Platform::Math::AnimationCurve;

ENGINE_REGISTER_COMPONENT(BgmDirector, "ZentFrame.Sequence.Extensions.BgmDirector");

void BgmDirector::Awake() {
    _director = GetComponent<Platform::Sequence::SequenceDirector>();
    _director->Pause();
    SetupAudioSources();
    SetupDic();
}

void BgmDirector::SetupAudioSources() {
    for (AudioSource* source : gameObject().GetComponentsInChildren<AudioSource>()) _audioSources.emplace_back(source);
}

void BgmDirector::SetupDic() {
    _audioSourceGroupDic.clear();
    for (const AudioSourceGroup& group : _audioSourceGroups) {
        const std::string& name = RequireName(group.name, "audio source group");
        if (!_audioSourceGroupDic.emplace(name, group).second) {
            throw std::invalid_argument("an audio source group named \"" + name + "\" has already been added");
        }
    }
}

void BgmDirector::Play() { _director->Play(); }

void BgmDirector::SwitchGroup(const std::optional<std::string>& groupName) {
    for (const auto& source : _audioSources) source->SetMute(true);
    const AudioSourceGroup& group =
        FindOrThrow(_audioSourceGroupDic, RequireName(groupName, "audio source group"), "audio source group");
    for (const auto& source : group.sources) source->SetMute(false);
}

void BgmDirector::Fade(FadeType fadeType) {
    _fadeTimer = 0.0f;
    _fadeType = fadeType;
    _isFading = true;
}

const AnimationCurve& BgmDirector::CurveFor(FadeType fadeType) const {
    static const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    switch (fadeType) {
        case FadeType::FadeOut: return _fadeOutCurve;
        case FadeType::FadeIn: return _fadeInCurve;
        default: return linear;
    }
}

void BgmDirector::Update() {
    if (!_isFading || _fadeType == FadeType::None || _fadeDuration == 0.0f) return;
    if (_fadeTimer > _fadeDuration) {
        _isFading = false;
        _fadeTimer = _fadeDuration;
    }
    const float volume = CurveFor(_fadeType).Evaluate(_fadeTimer / _fadeDuration);
    for (const auto& source : _audioSources) source->SetVolume(volume);
    _fadeTimer += Platform::Engine::Engine::Current().DeltaTime();
}

void BgmDirector::Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext& context) {
    _fadeDuration = fields.value("fadeDuration", _fadeDuration);
    _fadeInCurve = fields.value("fadeInCurve", _fadeInCurve);
    _fadeOutCurve = fields.value("fadeOutCurve", _fadeOutCurve);
    if (!fields.contains("audioSourceGroups")) return;
    _audioSourceGroups.clear();
    for (const auto& entry : fields.at("audioSourceGroups")) {
        AudioSourceGroup group;
        if (entry.contains("name") && entry.at("name").is_string()) group.name = entry.at("name").get<std::string>();
        for (const auto& id : entry.value("sources", nlohmann::json::array())) {
            group.sources.push_back(context.Component<AudioSource>(id));
        }
        _audioSourceGroups.push_back(std::move(group));
    }
}

}  // namespace ZentFrame::Sequence::Extensions
