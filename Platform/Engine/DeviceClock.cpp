/*
 * Reads UTC time from a replaceable source, falling back to the system clock when none is set. A
 * mutex guards the shared source, and the manual clock installs one that reads its own locked
 * state.
 */
#include "Platform/Engine/DeviceClock.h"

#include <mutex>

namespace Platform::Engine {
namespace {

std::mutex& SourceMutex() {
    static std::mutex mutex;
    return mutex;
}

DeviceClock::Source& CurrentSource() {
    static DeviceClock::Source source;
    return source;
}

}  // namespace

UtcTime DeviceClock::UtcNow() {
    // Copied under the lock but called outside it, so a source may itself use DeviceClock without
    // deadlock.
    Source source;
    {
        std::lock_guard lock(SourceMutex());
        source = CurrentSource();
    }
    return source ? source() : std::chrono::system_clock::now();
}

void DeviceClock::SetSource(Source source) {
    std::lock_guard lock(SourceMutex());
    CurrentSource() = std::move(source);
}

struct ManualDeviceClock::State {
    mutable std::mutex mutex;
    UtcTime now;
};

ManualDeviceClock::ManualDeviceClock(UtcTime start) : state_(std::make_shared<State>()) {
    state_->now = start;
    // The lambda shares the state, so a copy already taken by UtcNow stays usable after the clock
    // is destroyed.
    DeviceClock::SetSource([state = state_] {
        std::lock_guard lock(state->mutex);
        return state->now;
    });
}

ManualDeviceClock::~ManualDeviceClock() { DeviceClock::SetSource({}); }

UtcTime ManualDeviceClock::Now() const {
    std::lock_guard lock(state_->mutex);
    return state_->now;
}

void ManualDeviceClock::Set(UtcTime time) {
    std::lock_guard lock(state_->mutex);
    state_->now = time;
}

void ManualDeviceClock::Advance(std::chrono::nanoseconds by) {
    std::lock_guard lock(state_->mutex);
    state_->now += std::chrono::duration_cast<UtcTime::duration>(by);
}

}  // namespace Platform::Engine
