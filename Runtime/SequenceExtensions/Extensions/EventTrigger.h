#pragma once
// EventTrigger: the event trigger set of one AdditionalDirector: hands a method
// name and a text to the first component of the resolved object that
// implements IEventTriggerCallbackString (none: nothing is called, the record
// still counts as fired). Its completion pass fires, when a segment is left, the
// records marked for completion that have not fired yet.

#include "Runtime/SequenceExtensions/Extensions/EventTriggerData.h"
#include "Runtime/SequenceExtensions/Extensions/TriggerSet.h"
#include "Runtime/SequenceExtensions/Tracks/EventTrigger/EventTriggerClip.h"
#include "Runtime/SequenceExtensions/Tracks/EventTrigger/EventTriggerTrack.h"

namespace ZentFrame::Sequence::Extensions {

class EventTrigger : public TriggerSet<EventTriggerData, Logic::EventTriggerClip, Logic::EventTriggerTrack> {
public:
    void CompleteTrigger(Platform::Sequence::SequenceDirector& director, const std::string& segment);

protected:
    void Fire(Platform::Sequence::SequenceDirector& director, const EventTriggerData& record) override;

private:
    void InvokeEvent(Platform::Engine::GameObject& target, const std::string& methodName,
                     const std::string& parameter);
};

}  // namespace ZentFrame::Sequence::Extensions
