#pragma once
// The launcher's command line; see LauncherOptions::Usage(). The device profile
// options (--profile=<file>, --profile.<key>=<value>) are kept apart for
// DeviceProfile::FromCommandLine; the app folder's profile.json is the default
// profile file. Without one, the default device takes its folders from the app
// folder (Resources/, StreamingAssets/, Data/Persistent, Data/Cache), so nothing
// is left in the system's temporary folder.

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Apps/Common/CommandLineArgument.h"
#include "Apps/Launcher/WindowSnapshot.h"
#include "Platform/App/UrlOpener.h"
#include "Platform/Engine/Log.h"

namespace LauncherApp {

// A command line that cannot be served; the message says which option and why.
using UsageError = AppCommandLine::UsageError;

struct LauncherOptions {
    enum class ViewMode { Auto, Live, Lines, None };

    std::filesystem::path appDir;
    std::vector<std::string> profileArgs;             // "--profile=..." first, then the overrides in order
    bool defaultDevice = false;                       // no profile file: the app folder's folders
    std::optional<std::filesystem::path> startScene;  // default: <app>/Scenes/StartScene.json
    std::vector<DialogButton> answers;                // --on-dialog, in order of preference
    int maxRetries = 3;
    std::chrono::seconds timeLimit{0};  // 0: none (a real download on a slow network takes its time)
    double dialogDelay = 0.5;             // seconds a dialog stays on screen before a scripted answer
    std::optional<std::filesystem::path> caBundle;
    std::optional<std::filesystem::path> logFile;  // default: <persistent data>/Logs/launcher.log
    std::optional<Platform::Engine::LogLevel> echoFrom = Platform::Engine::LogLevel::Error;
    ViewMode view = ViewMode::Auto;
    std::optional<std::string> language;
    std::optional<std::string> urlOpener = Platform::App::UrlOpener::DesktopOpener;  // absent: only recorded
    bool help = false;

    // args excludes the program name. Throws UsageError.
    static LauncherOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace LauncherApp
