#pragma once
// An audio trigger: plays `audioClip` on the resolved `audioSource` when the
// time of its segment reaches `time` (the clip's start, set at load).

#include <memory>
#include <optional>
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Sequence/ExposedReference.h"

namespace ZentFrame::Sequence::Extensions {

struct AudioTriggerData {
    std::shared_ptr<const Platform::Audio::AudioClip> audioClip;
    Platform::Sequence::ExposedReference<Platform::Audio::AudioSource> audioSource;
    std::optional<std::string> belongsToSegment;  // empty or absent: dropped at load
    double time = 0.0;
    bool hasTriggered = false;
};

}  // namespace ZentFrame::Sequence::Extensions
