#pragma once
// An event trigger: hands `methodName` and `parameter` to the string callback
// of the resolved `boundObject`; with `completeTrigger` it also fires when its
// segment is left through Play before it fired.

#include <optional>
#include <string>

#include "Platform/Engine/GameObject.h"
#include "Platform/Sequence/ExposedReference.h"

namespace ZentFrame::Sequence::Extensions {

struct EventTriggerData {
    Platform::Sequence::ExposedReference<Platform::Engine::GameObject> boundObject;
    std::string methodName;
    std::string parameter;
    std::optional<std::string> belongsToSegment;
    bool completeTrigger = false;
    double time = 0.0;
    bool hasTriggered = false;
};

}  // namespace ZentFrame::Sequence::Extensions
