#pragma once
// The launcher's log sink: every line goes to the log file; lines at or above
// the echo level are also kept for the terminal, which takes them on the main
// thread (the log is written from any thread). The previous sink is put back
// when this object ends.

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Engine/Log.h"

namespace LauncherApp {

class LauncherLog {
public:
    // echoFrom absent: nothing is echoed. Throws std::runtime_error when the file cannot be opened.
    LauncherLog(const std::filesystem::path& file, std::optional<Platform::Engine::LogLevel> echoFrom);
    ~LauncherLog();
    LauncherLog(const LauncherLog&) = delete;
    LauncherLog& operator=(const LauncherLog&) = delete;

    // Lines to echo since the last call, each "LEVEL text".
    std::vector<std::string> TakeEcho();
    int ErrorCount() const;
    // The text of the last error line, if there was one.
    std::optional<std::string> LastError() const;

    // An information line of the launcher's own, written to the file; echoed
    // only when `echo` is set (and information lines are echoed).
    void Record(std::string_view text, bool echo);

private:
    void Write(Platform::Engine::LogLevel level, std::string_view text, bool echo = true);

    mutable std::mutex mutex_;
    std::ofstream file_;
    std::optional<Platform::Engine::LogLevel> echoFrom_;
    std::vector<std::string> echo_;
    int errors_ = 0;
    std::optional<std::string> lastError_;
    Platform::Engine::Log::Sink previous_;
};

}  // namespace LauncherApp
