/*
 * Controls music through two independent properties of its sources: SwitchGroup changes mute, and
 * Fade arms a timer that Update turns into volume. Groups are loaded or set first; Awake then
 * collects the sources and indexes the groups by name, so later lookups use the copies made at
 * that time.
 */
#include "Runtime/SequenceExtensions/Extensions/BgmDirector.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/SceneLoadContext.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Json/JsonFields.h"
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
    // A source added below the object later is not in this list, so the fade does not reach it.
    for (AudioSource* source : gameObject().GetComponentsInChildren<AudioSource>()) _audioSources.emplace_back(source);
}

void BgmDirector::SetupDic() {
    _audioSourceGroupDic.clear();
    for (const AudioSourceGroup& group : _audioSourceGroups) {
        const std::string& name = RequireName(group.name, "audio source group");
        // emplace does not overwrite, so a second group with the same name is detected and
        // rejected.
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
    // The method returns a reference, so the fallback curve must be static. Update returns early
    // for None and does not reach it.
    static const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    switch (fadeType) {
        case FadeType::FadeOut: return _fadeOutCurve;
        case FadeType::FadeIn: return _fadeInCurve;
        default: return linear;
    }
}

void BgmDirector::Update() {
    // The zero check prevents a division by zero below.
    if (!_isFading || _fadeType == FadeType::None || _fadeDuration == 0.0f) return;
    // The frame that passes the end is clamped, so the curve's final value is still applied. With
    // duration 0.5 and steps of 0.2 the timer runs 0, 0.2, 0.4, then 0.6 becomes 0.5, and the
    // default fade-out curve gives volumes 1, 0.6, 0.2 and 0.
    if (_fadeTimer > _fadeDuration) {
        _isFading = false;
        _fadeTimer = _fadeDuration;
    }
    const float volume = CurveFor(_fadeType).Evaluate(_fadeTimer / _fadeDuration);
    for (const auto& source : _audioSources) source->SetVolume(volume);
    _fadeTimer += Platform::Engine::Engine::Current().DeltaTime();
}

void BgmDirector::Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext& context) {
    using Platform::Json::JsonFields;
    try {
        _fadeDuration = JsonFields::Float(fields, "fadeDuration", _fadeDuration);
        _fadeInCurve = JsonFields::Value(fields, "fadeInCurve", _fadeInCurve);
        _fadeOutCurve = JsonFields::Value(fields, "fadeOutCurve", _fadeOutCurve);
        if (!JsonFields::Present(fields, "audioSourceGroups")) return;
        std::vector<AudioSourceGroup> groups;
        for (const auto& entry : JsonFields::Array(fields, "audioSourceGroups")) {
            if (!entry.is_object()) throw Platform::Engine::SceneLoadError("BgmDirector: an audio source group must be an object");
            AudioSourceGroup group;
            // A missing or non-string name stays absent here and is refused by RequireName when
            // the component wakes.
            if (entry.contains("name") && entry.at("name").is_string()) group.name = entry.at("name").get<std::string>();
            for (const auto& id : JsonFields::Array(entry, "sources")) {
                group.sources.push_back(context.Component<AudioSource>(id));
            }
            groups.push_back(std::move(group));
        }
        // Replacing the groups only after all entries are read keeps the old list if one fails;
        // the fade fields above are assigned as they are read.
        _audioSourceGroups = std::move(groups);
    } catch (const Platform::Json::JsonFieldError& error) {
        throw Platform::Engine::SceneLoadError(std::string("BgmDirector field ") + error.what());
    }
}

}  // namespace ZentFrame::Sequence::Extensions
