#include "Apps/Launcher/LauncherLog.h"

#include <stdexcept>
#include <utility>

namespace LauncherApp {

using Platform::Engine::Log;
using Platform::Engine::LogLevel;

LauncherLog::LauncherLog(const std::filesystem::path& file, std::optional<LogLevel> echoFrom) : echoFrom_(echoFrom) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    file_.open(file, std::ios::out | std::ios::trunc);
    if (!file_) throw std::runtime_error("cannot write the log file " + file.string());
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) { Write(level, text); });
}

LauncherLog::~LauncherLog() { Log::SetSink(previous_); }

void LauncherLog::Write(LogLevel level, std::string_view text, bool echo) {
    std::string line = std::string(Platform::Engine::LogLevelName(level)) + " " + std::string(text);
    std::lock_guard lock(mutex_);
    file_ << line << "\n";
    file_.flush();
    if (level == LogLevel::Error) {
        ++errors_;
        lastError_ = std::string(text);
    }
    if (echo && echoFrom_ && static_cast<int>(level) >= static_cast<int>(*echoFrom_)) echo_.push_back(std::move(line));
}

void LauncherLog::Record(std::string_view text, bool echo) { Write(LogLevel::Info, text, echo); }

std::optional<std::string> LauncherLog::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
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
