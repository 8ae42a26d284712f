#pragma once
// The launcher's log sink: every line goes to the log file, stamped with the
// time (UTC, milliseconds) and in the one line form of the log (FormatLogLine);
// lines at or above the echo level are also kept for the terminal, which takes
// them on the main thread (the log is written from any thread). The file of the
// previous run is kept beside it as "<file>.1". The previous sink is put back
// when this object ends.
//
// It also keeps the errors of the current pass of the update chain (since the
// start, or since the last StartPass): the cause of a dialog or of the end of
// the run is among them, while the dialog's own text never names it.

#include <cstddef>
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

    // Lines to echo since the last call, each in the one line form.
    std::vector<std::string> TakeEcho();
    int ErrorCount() const;
    // The text of the last error line, if there was one.
    std::optional<std::string> LastError() const;

    // A new pass of the chain begins (Retry was pressed): its errors are new.
    void StartPass();
    // The distinct error texts of this pass, in order.
    std::vector<std::string> PassErrors() const;

    // An information line of the launcher's own, written to the file; echoed
    // only when `echo` is set (and information lines are echoed).
    void Record(std::string_view text, bool echo);

    // "<file>.1": where the previous run's log is kept.
    static std::filesystem::path PreviousRunFile(const std::filesystem::path& file);

private:
    void Write(Platform::Engine::LogLevel level, std::string_view text, bool echo = true);

    mutable std::mutex mutex_;
    std::ofstream file_;
    std::optional<Platform::Engine::LogLevel> echoFrom_;
    std::vector<std::string> echo_;
    int errors_ = 0;
    std::optional<std::string> lastError_;
    std::vector<std::string> passErrors_;
    Platform::Engine::Log::Sink previous_;
};

}  // namespace LauncherApp
