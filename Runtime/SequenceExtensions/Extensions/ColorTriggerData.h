#pragma once
// A colour trigger: hands `methodName` and `color` with red, green and blue
// times 2^`intensity` to the colour callback of the resolved `boundObject`.

#include <optional>
#include <string>

#include "Platform/Engine/GameObject.h"
#include "Platform/Math/Color.h"
#include "Platform/Sequence/ExposedReference.h"

namespace ZentFrame::Sequence::Extensions {

struct ColorTriggerData {
    Platform::Sequence::ExposedReference<Platform::Engine::GameObject> boundObject;
    std::string methodName;
    Platform::Math::Color color;
    float intensity = 0.0f;
    std::optional<std::string> belongsToSegment;
    double time = 0.0;
    bool hasTriggered = false;
};

}  // namespace ZentFrame::Sequence::Extensions
