/*
 * Both callbacks turn their argument into text and pass through one Write, which stamps the frame
 * and time, appends to the journal and only then calls onCall.
 */
#include "Tests/Support/TriggerRecorder.h"

#include <sstream>

#include "Platform/Engine/Engine.h"

namespace TestSupport {

void TriggerRecorder::TriggerCallbackString(const std::string& methodName, const std::string& parameter) {
    Write({0, 0.0, methodName, parameter, {}});
}

void TriggerRecorder::TriggerCallbackColor(const std::string& methodName, const Platform::Math::Color& color) {
    std::ostringstream text;
    text << color.r << ',' << color.g << ',' << color.b << ',' << color.a;
    Write({0, 0.0, methodName, text.str(), color});
}

void TriggerRecorder::Write(Entry entry) {
    auto& engine = Platform::Engine::Engine::Current();
    entry.frame = engine.FrameCount();
    auto* director = watched.Get();
    entry.time = director ? director->Time() : engine.TimeAsDouble();
    journal_.push_back(entry);
    // A nested call may reallocate journal_, which would leave a reference to its last element
    // dangling. The callback already finds its own entry in the journal.
    if (onCall) onCall(Entry(journal_.back()));  // a copy: the callback may write more entries
}

std::vector<std::string> TriggerRecorder::Calls() const {
    std::vector<std::string> calls;
    for (const Entry& entry : journal_) calls.push_back(entry.method + ":" + entry.argument);
    return calls;
}

}  // namespace TestSupport
