// The launcher program as a user meets it outside the demo: runs of the real
// binary on app folders that are not ready, or that lead to a dead end without
// a dialog, end at once with a message that says what is wrong and an exit code
// of their own, and leave nothing in the system's temporary folder. Every run is
// bounded by the launcher's --time-limit and by a watchdog here.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <re2/re2.h>

#include "Apps/Launcher/LauncherExit.h"
#include "Platform/Storage/FolderLock.h"
#include "Tests/Support/ChildProgram.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/ScratchFolder.h"
#include "Tests/Support/TestCertificates.h"

namespace LauncherApp {
namespace {

namespace fs = std::filesystem;
using TestSupport::ScratchFolder;

const fs::path SampleApp = fs::path(RUNTIME_SOURCE_DIR) / "Samples" / "App";
const fs::path LauncherProgram = fs::path(RUNTIME_BINARY_DIR) / "Apps" / "Launcher" / "Launcher";
const std::string UsableKey(64, 'a');

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LauncherProgramTest : public testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            scratch_.Keep();
            std::cerr << "work folder kept: " << scratch_.Path() << "\n";
        }
    }

    // A copy of the sample app with the packages' key set, the configuration text replaced.
    fs::path PrepareApp(const std::string& key, const std::string& configuration) {
        const fs::path app = scratch_ / "app";
        fs::copy(SampleApp, app, fs::copy_options::recursive);
        const fs::path settings = app / "Resources" / "BuildSettings.json";
        std::string text = ScratchFolder::ReadText(settings);
        RE2::GlobalReplace(&text, R"re("packagePublicKey": "[^"]*")re", "\"packagePublicKey\": \"" + key + "\"");
        ScratchFolder::WriteText(settings, text);
        ScratchFolder::WriteText(app / "Resources" / "Res" / "Config" / "Cfg.txt", configuration);
        return app;
    }

    TestSupport::ChildProgramRun RunLauncher(std::vector<std::string> args) {
        args.insert(args.begin(), LauncherProgram.string());
        args.push_back("--time-limit=30");
        const auto run = TestSupport::RunChildProgram(args, scratch_ / "output.txt", std::chrono::seconds(60));
        EXPECT_FALSE(fs::exists(fs::temp_directory_path() / ("GameRuntime-" + std::to_string(run.pid))))
            << "the run left its temporary folder";
        return run;
    }

    ScratchFolder scratch_{"launcher-program"};
};

const std::string ReleaseConfiguration =
    "ReleaseAppId = 100001\nReleaseAppSecret = \"secret\"\nReleaseAppUrl = \"https://127.0.0.1:1\"\n";

TEST_F(LauncherProgramTest, TheSampleAppAsItIsInTheRepositoryIsRefusedForItsEmptyKey) {
    const auto before = Listing(SampleApp);
    const auto run = RunLauncher({"--app-dir=" + SampleApp.string()});
    EXPECT_EQ(run.exitCode, ExitCode(LauncherExit::StartFailed)) << run.output;
    EXPECT_NE(run.output.find("the build settings' \"packagePublicKey\" is empty"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--help"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[update]"), std::string::npos) << "the chain must not start:\n" << run.output;
    EXPECT_EQ(Listing(SampleApp), before) << "a refused start writes nothing into the app folder";
}

TEST_F(LauncherProgramTest, AppFoldersThatCannotStartEndAtOnceWithTheirReason) {
    const struct {
        const char* name;
        std::function<fs::path()> app;
        LauncherExit exit;
        std::vector<std::string> output;  // pieces, in this order
    } cases[] = {
        {"missing folder", [&] { return scratch_ / "no-such-app"; }, LauncherExit::StartFailed,
         {"no app folder at", "--app-dir must name a folder"}},
        {"malformed key", [&] { return PrepareApp("abc123", ReleaseConfiguration); }, LauncherExit::StartFailed,
         {"\"packagePublicKey\" is not a public key", "64 hex digits"}},
        // The configuration read fails: the chain ends at 0.05 with no dialog.
        {"bad configuration text",
         [&] {
             const fs::path app = PrepareApp(UsableKey, ReleaseConfiguration + "ReleaseAppId = 7\n");
             fs::remove(app / "profile.json");  // and the default device
             return app;
         },
         LauncherExit::ChainStopped,
         {"no profile.json", "[update] 5.00%", "the update chain stopped with no dialog",
          "the last error:", "ReleaseAppId"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(scratch_ / "app");
        const fs::path app = c.app();
        const auto run = RunLauncher({"--app-dir=" + app.string()});
        EXPECT_EQ(run.exitCode, ExitCode(c.exit)) << run.output;
        std::size_t at = 0;
        for (const std::string& piece : c.output) {
            at = run.output.find(piece, at);
            ASSERT_NE(at, std::string::npos) << "\"" << piece << "\" missing or out of order in:\n" << run.output;
        }
    }
    // Without profile.json the device's data stay in the app folder.
    EXPECT_TRUE(fs::is_regular_file(scratch_ / "app" / "Data" / "Persistent" / "Logs" / "launcher.log"));
}

TEST_F(LauncherProgramTest, ASecondLauncherOnTheSameAppFolderEndsAtOnceNamingTheFolder) {
    const fs::path app = PrepareApp(UsableKey, ReleaseConfiguration);
    const fs::path data = app / "Data" / "Persistent";
    fs::create_directories(data);
    const auto firstLauncher = Platform::Storage::FolderLock::Acquire(data);  // this process stands in for it
    const auto run = RunLauncher({"--app-dir=" + app.string()});
    EXPECT_EQ(run.exitCode, ExitCode(LauncherExit::StartFailed)) << run.output;
    EXPECT_NE(run.output.find("is in use by another running copy of the app"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(fs::weakly_canonical(data).string()), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[update]"), std::string::npos) << "the chain must not start:\n" << run.output;
}

TEST_F(LauncherProgramTest, AnUnverifiedCertificateIsNamedAndTheCaBundleOptionGiven) {
    const auto certificates = TestSupport::TestCertificates::Create(scratch_.Path());
    TestSupport::LoopbackHttpServer service(certificates);  // its CA is not given to the launcher
    service.Start();
    const fs::path app = PrepareApp(UsableKey, "ReleaseAppId = 100001\nReleaseAppSecret = \"secret\"\n"
                                               "ReleaseAppUrl = \"" + service.BaseUrl() + "\"\n");
    const auto run = RunLauncher(
        {"--app-dir=" + app.string(), "--on-dialog=retry", "--max-retries=0", "--dialog-delay=0", "--url-opener=none"});
    EXPECT_EQ(run.exitCode, ExitCode(LauncherExit::RetriesUsedUp)) << run.output;
    EXPECT_NE(run.output.find("a server's certificate could not be verified"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--ca-bundle=FILE"), std::string::npos) << run.output;
    EXPECT_NE(ScratchFolder::ReadText(app / "Data/Persistent/Logs/launcher.log")
                  .find("the server's certificate could not be verified"),
              std::string::npos);
    EXPECT_EQ(service.RequestCount(), 0);  // verification stays on: nothing reached the service
}

}  // namespace
}  // namespace LauncherApp
