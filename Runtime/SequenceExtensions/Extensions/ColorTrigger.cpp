/*
 * Carries out one colour trigger: Fire, reached through the base class's FireAndMark, resolves the
 * target, scales the colour and passes it to the target's callback component.
 */
#include "Runtime/SequenceExtensions/Extensions/ColorTrigger.h"

#include <cmath>

#include "Runtime/SequenceExtensions/Extensions/IEventTriggerCallback.h"

namespace ZentFrame::Sequence::Extensions {

Platform::Math::Color ColorTrigger::Brightened(const Platform::Math::Color& color, float intensity) {
    // Intensity counts doublings: 0 keeps the colour, 1 turns a red of 0.5 into 1.0 and -1 into
    // 0.25. Nothing is clamped, so channels may exceed 1.
    const float factor = std::exp2(intensity);
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

void ColorTrigger::Fire(Platform::Sequence::SequenceDirector& director, const ColorTriggerData& record) {
    Platform::Engine::GameObject* target = record.boundObject.Resolve(ResolverOf(director));
    if (!target) {
        // Throwing skips the marking in FireAndMark, so a later pass tries this record again.
        throw TriggerTargetMissingError("[ColorTrigger] the object \"" + record.boundObject.exposedName +
                                        "\" resolves to nothing");
    }
    InvokeEvent(*target, record.methodName, Brightened(record.color, record.intensity));
}

void ColorTrigger::InvokeEvent(Platform::Engine::GameObject& target, const std::string& methodName,
                               const Platform::Math::Color& color) {
    if (auto* callback = target.GetComponent<IEventTriggerCallbackColor>()) {
        callback->TriggerCallbackColor(methodName, color);
    }
}

}  // namespace ZentFrame::Sequence::Extensions
