/*
 * Once constructed, the object is the engine log's sink: each logged text is formatted, stamped
 * and flushed to the file inside Write, on the thread that logged it. Write also updates the error
 * records and queues lines for the terminal, which leave the queue only through TakeEcho. One
 * mutex guards the stream and these records, so nothing called while it is held may log, or Write
 * would lock it a second time.
 */
#include "Apps/Launcher/LauncherLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace LauncherApp {

using Platform::Engine::Log;
using Platform::Engine::LogLevel;

namespace {

// "2025-01-01T12:00:00.123Z".
std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // gmtime_r fills the local `utc`, where plain gmtime would share one static buffer between the
    // threads that log.
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
    return std::string(text, length) + fraction;
}

// Every line of the entry carries the stamp, so a multi-line entry (a reply body) stays together.
std::string Stamped(const std::string& stamp, const std::string& line) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find('\n', start);
        // "a\nb" becomes "<stamp> a\n<stamp> b\n"; the last piece, which has no newline of its
        // own, gets one here.
        out += stamp + " " + line.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

}  // namespace

std::filesystem::path LauncherLog::PreviousRunFile(const std::filesystem::path& file) {
    std::filesystem::path previous = file;
    // Appends to the name and keeps the extension: "launcher.log" becomes "launcher.log.1".
    previous += ".1";
    return previous;
}

LauncherLog::LauncherLog(const std::filesystem::path& file, std::optional<LogLevel> echoFrom) : echoFrom_(echoFrom) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
        // Replaces an older ".1" file, so one previous run is kept. This must come before the open
        // below, which truncates.
        std::filesystem::rename(file, PreviousRunFile(file), error);
        if (error) throw std::runtime_error("cannot keep the previous log as " + PreviousRunFile(file).string() + ": " +
                                            error.message());
    }
    file_.open(file, std::ios::out | std::ios::trunc);
    if (!file_) throw std::runtime_error("cannot write the log file " + file.string());
    // Installed last: a constructor that throws above leaves the earlier sink in place, and no
    // line arrives before the file is open.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) { Write(level, text); });
}

// Runs before the members are destroyed, so the sink that captured `this` is replaced while they
// still exist.
LauncherLog::~LauncherLog() { Log::SetSink(previous_); }

void LauncherLog::Write(LogLevel level, std::string_view text, bool echo) {
    std::string line = Platform::Engine::FormatLogLine(level, text);
    const std::string stamp = TimeStamp();
    std::lock_guard lock(mutex_);
    file_ << Stamped(stamp, line);
    file_.flush();
    if (level == LogLevel::Error) {
        ++errors_;
        lastError_ = std::string(text);
        // Repeats within a pass are stored once, though errors_ counts each of them. StartPass
        // clears only this list; the count and lastError_ cover the whole run.
        if (std::find(passErrors_.begin(), passErrors_.end(), text) == passErrors_.end())
            passErrors_.emplace_back(text);
    }
    // Moved only after the file has its copy; the terminal's line carries no time stamp.
    if (echo && echoFrom_ && static_cast<int>(level) >= static_cast<int>(*echoFrom_)) echo_.push_back(std::move(line));
}

void LauncherLog::Record(std::string_view text, bool echo) { Write(LogLevel::Info, text, echo); }

std::optional<std::string> LauncherLog::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void LauncherLog::StartPass() {
    std::lock_guard lock(mutex_);
    passErrors_.clear();
}

std::vector<std::string> LauncherLog::PassErrors() const {
    std::lock_guard lock(mutex_);
    return passErrors_;
}

std::vector<std::string> LauncherLog::TakeEcho() {
    std::lock_guard lock(mutex_);
    return std::exchange(echo_, {});
}

int LauncherLog::ErrorCount() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

}  // namespace LauncherApp
