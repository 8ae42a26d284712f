#pragma once
// ColorTrigger: the colour trigger set of one AdditionalDirector: hands a
// method name and the record's colour, red, green and blue brightened by
// 2^intensity, to the first component of the resolved object that implements
// IEventTriggerCallbackColor (none: nothing is called, the record still counts
// as fired).

#include "Runtime/SequenceExtensions/Extensions/ColorTriggerData.h"
#include "Runtime/SequenceExtensions/Extensions/TriggerSet.h"
#include "Runtime/SequenceExtensions/Tracks/ColorTrigger/ColorTriggerClip.h"
#include "Runtime/SequenceExtensions/Tracks/ColorTrigger/ColorTriggerTrack.h"

namespace ZentFrame::Sequence::Extensions {

class ColorTrigger : public TriggerSet<ColorTriggerData, Logic::ColorTriggerClip, Logic::ColorTriggerTrack> {
public:
    // The colour a record hands on: alpha is never scaled.
    static Platform::Math::Color Brightened(const Platform::Math::Color& color, float intensity);

protected:
    void Fire(Platform::Sequence::SequenceDirector& director, const ColorTriggerData& record) override;

private:
    void InvokeEvent(Platform::Engine::GameObject& target, const std::string& methodName,
                     const Platform::Math::Color& color);
};

}  // namespace ZentFrame::Sequence::Extensions
