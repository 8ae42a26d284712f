/*
 * Sends each line to one process-wide sink, or to stdout and stderr while that sink is empty.
 * Info, Warning and Error go through Write, which copies the sink under a mutex and calls the copy
 * after unlocking. LogCapture installs a sink that appends to storage guarded by a second mutex,
 * and its queries read that storage. A capture puts back the sink it replaced, so nested captures
 * must end in reverse order.
 */
#include "Platform/Engine/Log.h"

#include <cstdio>

namespace Platform::Engine {
namespace {

// Built on first use, so static initialisers in other files can log.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Starts empty, which means the console; touch it only while holding SinkMutex.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void WriteToConsole(LogLevel level, std::string_view text) {
    std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
    // The newline joins the text first so that the line goes out in one fwrite, not in pieces
    // other threads could write between.
    const std::string line = FormatLogLine(level, text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Info";
}

std::string FormatLogLine(LogLevel level, std::string_view text) {
    const std::string_view name = LogLevelName(level);
    std::string line;
    // The 3 covers the brackets and the space: "Info" with "ready" needs 4 + 5 + 3 = 12
    // characters, "[Info] ready".
    line.reserve(name.size() + text.size() + 3);
    line.append("[").append(name).append("] ").append(text);
    return line;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        // The copy stays callable while another thread replaces the sink. Calling it unlocked lets
        // a sink log or call SetSink itself without deadlock.
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, text);
    } else {
        WriteToConsole(level, text);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    // Must follow the move above, which leaves the stored function in an unspecified state.
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds the storage, not the capture: a late write lands in storage that still exists.
    previous_ = Log::SetSink([storage = storage_](LogLevel level, std::string_view text) {
        std::lock_guard lock(storage->mutex);
        storage->entries.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(storage_->mutex);
    return storage_->entries;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(storage_->mutex);
    std::vector<std::string> lines;
    for (const auto& entry : storage_->entries) {
        if (entry.level == level) lines.push_back(entry.text);
    }
    return lines;
}

std::vector<std::string> LogCapture::AllLines() const {
    std::lock_guard lock(storage_->mutex);
    std::vector<std::string> lines;
    for (const auto& entry : storage_->entries) lines.push_back(entry.text);
    return lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(storage_->mutex);
    for (const auto& entry : storage_->entries) {
        // An empty fragment matches any entry, so the result then tells whether anything was
        // captured.
        if (entry.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(storage_->mutex);
    for (const auto& entry : storage_->entries) {
        if (entry.level == level && entry.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(storage_->mutex);
    storage_->entries.clear();
}

}  // namespace Platform::Engine
