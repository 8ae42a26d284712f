#pragma once
// Process-wide log with three levels. One sink at a time receives every line;
// the console sink is the default, tests install a LogCapture.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// The one form of a log line wherever it is shown: "[Level] text" (the console
// sink, and the launcher's log file and echo).
std::string FormatLogLine(LogLevel level, std::string_view text);

struct LogEntry {
    LogLevel level;
    std::string text;
    bool operator==(const LogEntry&) const = default;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; returns the previous one. An empty sink restores the console.
    static Sink SetSink(Sink sink);
};

// Collects every line written while it lives (from any thread), then puts the
// previous sink back. Log::Write calls the sink outside its lock, so a thread
// may still be writing into a capture's sink after the capture is gone: the
// lines live in storage shared with the sink, which outlasts the capture for
// as long as such a write needs it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Lines(LogLevel level) const;
    std::vector<std::string> AllLines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    struct Storage {
        std::mutex mutex;
        std::vector<LogEntry> entries;
    };

    std::shared_ptr<Storage> storage_ = std::make_shared<Storage>();
    Log::Sink previous_;
};

}  // namespace Platform::Engine
