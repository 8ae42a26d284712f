#pragma once
// The two interfaces through which the trigger sets reach the downloaded game
// code: a component on a trigger's target object implements one or both.
// Defined once in the runtime library (their destructors are out of line), so
// the game module and the runtime share one type.

#include <string>

#include "Platform/Math/Color.h"

namespace ZentFrame::Sequence::Extensions {

class IEventTriggerCallbackString {
public:
    virtual ~IEventTriggerCallbackString();
    virtual void TriggerCallbackString(const std::string& methodName, const std::string& parameter) = 0;
};

class IEventTriggerCallbackColor {
public:
    virtual ~IEventTriggerCallbackColor();
    virtual void TriggerCallbackColor(const std::string& methodName, const Platform::Math::Color& color) = 0;
};

}  // namespace ZentFrame::Sequence::Extensions
