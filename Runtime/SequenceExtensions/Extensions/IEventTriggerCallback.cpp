/*
 * Defines both interfaces' virtual destructors out of line, so that a single translation unit
 * emits them.
 */
#include "Runtime/SequenceExtensions/Extensions/IEventTriggerCallback.h"

namespace ZentFrame::Sequence::Extensions {

IEventTriggerCallbackString::~IEventTriggerCallbackString() = default;
IEventTriggerCallbackColor::~IEventTriggerCallbackColor() = default;

}  // namespace ZentFrame::Sequence::Extensions
