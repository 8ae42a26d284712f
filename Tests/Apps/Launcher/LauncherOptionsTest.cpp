/*
 * Checks how LauncherOptions::Parse turns command-line words into launcher options, without
 * starting the launcher. Each case passes a vector of words and compares the fields that come
 * back, or expects a UsageError. Paths such as /nowhere do for most cases, as parsing accepts an
 * app folder that does not exist. The profile case needs a real scratch folder, since the presence
 * of profile.json there changes the arguments that are passed on to DeviceProfile.
 */
#include "Apps/Launcher/LauncherOptions.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Platform/App/DeviceProfile.h"
#include "Tests/Support/ScratchFolder.h"

namespace LauncherApp {
namespace {

namespace fs = std::filesystem;

TEST(LauncherOptionsTest, ReadsScriptAnswersAndLimits) {
    const auto options =
        LauncherOptions::Parse({"--app-dir=/nowhere", "--on-dialog=download,retry", "--max-retries=5", "--time-limit=0",
                                "--dialog-delay=250", "--quiet", "--view=lines", "--url-opener=none", "--language=zh"});
    EXPECT_EQ(options.appDir, "/nowhere");
    // The answers keep the order in which they were written, so a script of several dialogs is
    // answered in turn.
    EXPECT_EQ(options.answers, (std::vector<DialogButton>{DialogButton::Download, DialogButton::Retry}));
    EXPECT_EQ(options.maxRetries, 5);
    EXPECT_EQ(options.timeLimit.count(), 0);
    // Given in milliseconds, held in seconds: 250 becomes 0.25.
    EXPECT_DOUBLE_EQ(options.dialogDelay, 0.25);
    // An empty optional stands for "off": --quiet leaves no level to echo from, and
    // --url-opener=none leaves no opener.
    EXPECT_FALSE(options.echoFrom.has_value());
    EXPECT_EQ(options.view, LauncherOptions::ViewMode::Lines);
    EXPECT_FALSE(options.urlOpener.has_value());
    EXPECT_EQ(options.language, "zh");
}

TEST(LauncherOptionsTest, DefaultsOpenStorePagesWithTheDesktopOpenerAndEchoErrors) {
    const auto options = LauncherOptions::Parse({"--app-dir=/nowhere"});
    EXPECT_EQ(options.urlOpener, std::string(Platform::App::UrlOpener::DesktopOpener));
    EXPECT_EQ(options.echoFrom, Platform::Engine::LogLevel::Error);
    EXPECT_TRUE(options.answers.empty());
    EXPECT_EQ(options.maxRetries, 3);
    // A later --on-dialog replaces an earlier one, and "ask" stands for an empty list, so nothing
    // is left of "retry".
    EXPECT_TRUE(LauncherOptions::Parse({"--app-dir=/a", "--on-dialog=retry", "--on-dialog=ask"}).answers.empty());
}

TEST(LauncherOptionsTest, TheAppFoldersProfileIsTheDefaultAndOverridesFollowIt) {
    const TestSupport::ScratchFolder scratch{"launcher-options"};
    const fs::path& app = scratch.Path();
    std::ofstream(app / "profile.json") << "{}";
    // The override stands before --app-dir on purpose: the folder's profile must still come first
    // in profileArgs, so that the override is applied on top of it.
    const auto options = LauncherOptions::Parse({"--profile.reachability=carrier", "--app-dir=" + app.string()});
    EXPECT_EQ(options.profileArgs, (std::vector<std::string>{"--profile=" + (app / "profile.json").string(),
                                                             "--profile.reachability=carrier"}));
    // A profile named by the user takes the place of the folder's own, although profile.json still
    // exists here; the two are not combined.
    const auto explicitProfile = LauncherOptions::Parse({"--app-dir=" + app.string(), "--profile=/other.json"});
    EXPECT_EQ(explicitProfile.profileArgs, (std::vector<std::string>{"--profile=/other.json"}));
    EXPECT_FALSE(options.defaultDevice);

    // Without a profile the default device keeps its folders in the app folder, never in the
    // system's temporary folder; the user's overrides still come last.
    fs::remove(app / "profile.json");
    const auto withoutProfile = LauncherOptions::Parse({"--app-dir=" + app.string(), "--profile.version=2.0.0"});
    EXPECT_TRUE(withoutProfile.defaultDevice);
    // Passes the arguments through the real profile reader, so the test pins the resulting folders
    // and not the spelling of the arguments.
    const auto device = Platform::App::DeviceProfile::FromCommandLine(withoutProfile.profileArgs);
    EXPECT_EQ(device.resourcesPath, app / "Resources");
    EXPECT_EQ(device.persistentDataPath, app / "Data" / "Persistent");
    EXPECT_EQ(device.temporaryCachePath, app / "Data" / "Cache");
    EXPECT_EQ(device.version, "2.0.0");
}

TEST(LauncherOptionsTest, RefusesWhatItCannotServe) {
    const std::vector<std::vector<std::string>> bad = {
        {},                                           // no app folder
        {"--app-dir="},                               // empty value
        {"--app-dir=/a", "--on-dialog=retry,later"},  // unknown answer
        {"--app-dir=/a", "--on-dialog="},
        {"--app-dir=/a", "--on-dialog=ask,retry"},
        {"--app-dir=/a", "--max-retries=-1"},
        {"--app-dir=/a", "--time-limit=soon"},
        {"--app-dir=/a", "--view=fancy"},
        {"--app-dir=/a", "--verbose=yes"},
        {"--app-dir=/a", "--colour"},
        {"--app-dir=/a", "stray"},
    };
    for (const auto& args : bad) {
        // The joined words serve only as the failure message, to tell which case was accepted.
        std::string line;
        for (const auto& arg : args) line += arg + " ";
        EXPECT_THROW(LauncherOptions::Parse(args), UsageError) << line;
    }
    // Help is granted without an app folder, although the empty command line above is refused for
    // lacking one.
    EXPECT_TRUE(LauncherOptions::Parse({"--help"}).help);
    EXPECT_TRUE(LauncherOptions::Parse({"-h"}).help);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--app-dir"},                         // the value missing at the end
             {"--app-dir", "--verbose"},            // an option is no value
             {"--app-dir", "/a", "--quiet", "x"},  // a switch takes no next word
             {"--app-dir", "/a", "-v"}}) {
        EXPECT_THROW(LauncherOptions::Parse(args), UsageError) << args.back();
    }
}

TEST(LauncherOptionsTest, AValueMayComeAsTheNextWord) {
    const auto options = LauncherOptions::Parse({"--app-dir", "/nowhere", "--max-retries", "5", "--on-dialog", "retry",
                                                 "--profile.reachability", "carrier", "--quiet", "--time-limit=9"});
    EXPECT_EQ(options.appDir, "/nowhere");
    EXPECT_EQ(options.maxRetries, 5);
    EXPECT_EQ(options.answers, std::vector<DialogButton>{DialogButton::Retry});
    // The two words are joined into the one-word form that DeviceProfile reads. back() is used
    // because the arguments for the device itself come before the user's overrides.
    EXPECT_EQ(options.profileArgs.back(), "--profile.reachability=carrier");
    EXPECT_FALSE(options.echoFrom.has_value());
    EXPECT_EQ(options.timeLimit.count(), 9);
    // No time limit unless asked for: a real download on a slow network takes its time.
    EXPECT_EQ(LauncherOptions::Parse({"--app-dir=/a"}).timeLimit.count(), 0);
}

}  // namespace
}  // namespace LauncherApp
