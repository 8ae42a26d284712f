/*
 * Passes a method name and a text to the target's string callback, and adds to the base class's
 * timed pass a second way to fire: CompleteTrigger, which ignores the director's time. Both go
 * through FireAndMark, so a record fired by one is passed over by the other until it is re-armed.
 */
#include "Runtime/SequenceExtensions/Extensions/EventTrigger.h"

#include "Runtime/SequenceExtensions/Extensions/IEventTriggerCallback.h"

namespace ZentFrame::Sequence::Extensions {

void EventTrigger::CompleteTrigger(Platform::Sequence::SequenceDirector& director, const std::string& segment) {
    const std::shared_ptr<List> list = Lookup(segment);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const EventTriggerData& record = (*list)[i];
        // hasTriggered is still false while a record's own callback runs, so IsFiring is what
        // stops a nested call from firing it again.
        if (!record.completeTrigger || record.hasTriggered || IsFiring(*list, i)) continue;
        FireAndMark(director, *list, i);
    }
}

void EventTrigger::Fire(Platform::Sequence::SequenceDirector& director, const EventTriggerData& record) {
    Platform::Engine::GameObject* target = record.boundObject.Resolve(ResolverOf(director));
    if (!target) {
        throw TriggerTargetMissingError("[EventTrigger] the object \"" + record.boundObject.exposedName +
                                        "\" resolves to nothing");
    }
    InvokeEvent(*target, record.methodName, record.parameter);
}

void EventTrigger::InvokeEvent(Platform::Engine::GameObject& target, const std::string& methodName,
                               const std::string& parameter) {
    if (auto* callback = target.GetComponent<IEventTriggerCallbackString>()) {
        callback->TriggerCallbackString(methodName, parameter);
    }
}

}  // namespace ZentFrame::Sequence::Extensions
