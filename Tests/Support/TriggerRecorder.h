#pragma once
// A game-code stand-in for tests: implements both trigger callback interfaces
// and writes every call into its journal with the frame, the watched
// director's time (the engine's time when none is watched), the method and the
// argument. `onCall` runs after each entry is written, so a test can call back
// into the sequence from inside a trigger, as game code may.

#include <functional>
#include <string>
#include <vector>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Math/Color.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Runtime/SequenceExtensions/Extensions/IEventTriggerCallback.h"

namespace TestSupport {

class TriggerRecorder : public Platform::Engine::Component,
                        public ZentFrame::Sequence::Extensions::IEventTriggerCallbackString,
                        public ZentFrame::Sequence::Extensions::IEventTriggerCallbackColor {
public:
    struct Entry {
        std::uint64_t frame = 0;
        double time = 0.0;
        std::string method;
        std::string argument;  // the text parameter, or "r,g,b,a" of a colour
        Platform::Math::Color color;
    };

    Platform::Engine::Ref<Platform::Sequence::SequenceDirector> watched;
    std::function<void(const Entry&)> onCall;

    void TriggerCallbackString(const std::string& methodName, const std::string& parameter) override;
    void TriggerCallbackColor(const std::string& methodName, const Platform::Math::Color& color) override;

    const std::vector<Entry>& Journal() const { return journal_; }
    // "method:argument" of every entry, in order.
    std::vector<std::string> Calls() const;
    void Clear() { journal_.clear(); }

private:
    void Write(Entry entry);
    std::vector<Entry> journal_;
};

}  // namespace TestSupport
