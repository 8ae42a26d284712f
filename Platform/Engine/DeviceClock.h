#pragma once
// The device's UTC clock. Everything that needs the wall-clock time asks here,
// so tests can fix or skew it; nothing else reads the OS clock.

#include <chrono>
#include <functional>
#include <memory>

namespace Platform::Engine {

using UtcTime = std::chrono::system_clock::time_point;

class DeviceClock {
public:
    using Source = std::function<UtcTime()>;

    static UtcTime UtcNow();
    // Replaces the time source; an empty source restores the OS clock.
    static void SetSource(Source source);
};

// Test helper: a clock that stands still until moved, installed while alive.
class ManualDeviceClock {
public:
    explicit ManualDeviceClock(UtcTime start = std::chrono::system_clock::now());
    ~ManualDeviceClock();
    ManualDeviceClock(const ManualDeviceClock&) = delete;
    ManualDeviceClock& operator=(const ManualDeviceClock&) = delete;

    UtcTime Now() const;
    void Set(UtcTime time);
    void Advance(std::chrono::nanoseconds by);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace Platform::Engine
