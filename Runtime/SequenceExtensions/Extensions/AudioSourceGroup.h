#pragma once
// One switchable stem of the background music: a name and its sources, as
// authored (a slot may be empty).

#include <optional>
#include <string>
#include <vector>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Engine/Ref.h"

namespace ZentFrame::Sequence::Extensions {

struct AudioSourceGroup {
    std::optional<std::string> name;
    std::vector<Platform::Engine::Ref<Platform::Audio::AudioSource>> sources;
};

}  // namespace ZentFrame::Sequence::Extensions
