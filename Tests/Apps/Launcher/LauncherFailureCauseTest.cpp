// The launcher against the development server (in this process) and the sample
// packages, signed here: every way the chain can fail behind the same "could
// not reach the server" dialog ends with the chain's own cause on stderr, with
// the dialog and in the final message, while stdout holds only the window's
// view. Also the launcher's log: the previous run kept, each line stamped, a
// refused manifest logged once; and a game scene that does not load ends the
// run at once. Every run is bounded by --time-limit and a watchdog.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <re2/re2.h>

#include "Apps/DevServer/DevServer.h"
#include "Apps/Launcher/LauncherExit.h"
#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Tests/Support/ChildProgram.h"
#include "Tests/Support/ScratchFolder.h"

namespace LauncherApp {
namespace {

namespace fs = std::filesystem;
using Platform::Packages::Build::PackageBuilder;
using Platform::Packages::Build::PackageKeyPair;
using Platform::Packages::Build::PackageKeys;
using TestSupport::ScratchFolder;

const fs::path SampleApp = fs::path(RUNTIME_SOURCE_DIR) / "Samples" / "App";
const fs::path SampleSources = fs::path(RUNTIME_BINARY_DIR) / "Samples" / "Packages";
const fs::path LauncherProgram = fs::path(RUNTIME_BINARY_DIR) / "Apps" / "Launcher" / "Launcher";

// How one case's packages are built.
struct PackageBuild {
    std::vector<std::string> baseFolders = {"1.0.0/Android"};
    std::vector<std::string> hotfixFolders = {"Music/Android"};
    std::int64_t sequence = 1;
    std::string version = "2025-01-01-1200";
    // The hotfix package's own number and version, where they differ from the base package's.
    std::optional<std::int64_t> hotfixSequence;
    std::optional<std::string> hotfixVersion;
    // Changes the copied sources before the build (a scene that does not load).
    std::function<void(const fs::path& sources)> alterSources;
};

class LauncherFailureCauseTest : public testing::Test {
protected:
    void TearDown() override {
        server_.reset();
        if (HasFailure()) {
            scratch_.Keep();
            std::cerr << "work folder kept: " << scratch_.Path() << "\n";
        }
    }

    // Builds both packages into a fresh content folder, signed with `keys_`.
    fs::path BuildPackages(const PackageBuild& build) {
        const fs::path cdn = scratch_ / ("cdn-" + std::to_string(++builds_));
        fs::path sources = SampleSources;
        if (build.alterSources) {
            sources = scratch_ / ("sources-" + std::to_string(builds_));
            fs::copy(SampleSources, sources, fs::copy_options::recursive);
            build.alterSources(sources);
        }
        for (const char* package : {"BasePackage", "HotfixPackage"}) {
            const bool base = std::string(package) == "BasePackage";
            const std::string version = base ? build.version : build.hotfixVersion.value_or(build.version);
            const std::int64_t sequence = base ? build.sequence : build.hotfixSequence.value_or(build.sequence);
            PackageBuilder::Build({package, version, sources / package, cdn / package, keys_.secretKey,
                                   base ? build.baseFolders : build.hotfixFolders, sequence});
        }
        return cdn;
    }

    // The sample app with the packages' public key and the server's addresses.
    void PrepareApp() {
        fs::remove_all(app_);
        fs::copy(SampleApp, app_, fs::copy_options::recursive);
        fs::remove(app_ / "profile.json");  // the default device: its data stay in the app folder
        SetBuildSetting("\"packagePublicKey\": \"[^\"]*\"", "\"packagePublicKey\": \"" + keys_.PublicKeyHex() + "\"");
    }

    void SetBuildSetting(const std::string& pattern, const std::string& replacement) {
        const fs::path settings = app_ / "Resources" / "BuildSettings.json";
        std::string text = ScratchFolder::ReadText(settings);
        // The replacements hold no backslash, so RE2 takes them literally.
        RE2::GlobalReplace(&text, RE2(pattern), replacement);
        ScratchFolder::WriteText(settings, text);
    }

    // (Re)starts the development server on `cdn` and points the app's configuration at it.
    void Serve(const fs::path& cdn, const std::function<void(DevServerApp::DevServerOptions&)>& adjust = {}) {
        server_.reset();
        DevServerApp::DevServerOptions options;
        options.packages = cdn;
        options.config = SampleApp / "Resources" / "Res" / "Config" / "Cfg.txt";
        options.workDir = scratch_ / "server";
        options.lifetime = std::chrono::seconds(120);
        if (adjust) adjust(options);
        server_ = std::make_unique<DevServerApp::DevServer>(options);
        const auto addresses = server_->Addresses();
        caFile_ = addresses.caFile;
        WriteConfiguration("ReleaseAppUrl = \"" + addresses.apiUrl + "\"\n");
    }

    // The sample's identity (the server checks it) and the given address lines.
    void WriteConfiguration(const std::string& addressLines) const {
        ScratchFolder::WriteText(app_ / "Resources/Res/Config/Cfg.txt",
                                 "ReleaseAppId = 100001\nReleaseAppSecret = \"demo-only-secret-0001\"\n" + addressLines);
    }

    TestSupport::ChildProgramRun RunLauncher() {
        const std::vector<std::string> args = {LauncherProgram.string(), "--app-dir=" + app_.string(),
                                               "--ca-bundle=" + caFile_.string(), "--on-dialog=retry",
                                               "--max-retries=0", "--dialog-delay=0", "--view=lines",
                                               "--url-opener=none", "--time-limit=30"};
        const auto n = std::to_string(++runs_);
        return TestSupport::RunChildProgramWithErrorsApart(args, scratch_ / ("out-" + n + ".txt"),
                                                           scratch_ / ("err-" + n + ".txt"), std::chrono::seconds(60));
    }

    std::string Log() const { return ScratchFolder::ReadText(app_ / "Data/Persistent/Logs/launcher.log"); }

    ScratchFolder scratch_{"launcher-cause"};
    const fs::path app_ = scratch_ / "app";
    const PackageKeyPair keys_ = PackageKeys::Generate();
    std::unique_ptr<DevServerApp::DevServer> server_;
    fs::path caFile_;
    int builds_ = 0;
    int runs_ = 0;
};

// Error lines of a log that hold `piece`.
// The texts of the log's error lines that hold `piece`, without their time stamps.
std::vector<std::string> ErrorLinesWith(const std::string& log, const std::string& piece) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("[Error] ");
        if (at != std::string::npos && line.find(piece) != std::string::npos) found.push_back(line.substr(at));
    }
    return found;
}

TEST_F(LauncherFailureCauseTest, EachCauseIsNamedWithTheDialogAndInTheFinalMessage) {
    const struct {
        const char* name;
        std::function<void()> prepare;  // builds, serves and alters the app
        LauncherExit exit;
        std::string cause;        // in the error named with the dialog and at the end
        bool dialog = true;       // the retry dialog opens (else the chain stops without one)
        bool loggedOnce = false;  // the cause stands in the log once
    } cases[] = {
        {"wrong public key",
         [&] {
             Serve(BuildPackages({}));
             SetBuildSetting("\"packagePublicKey\": \"[^\"]*\"",
                             "\"packagePublicKey\": \"" + PackageKeys::Generate().PublicKeyHex() + "\"");
         },
         LauncherExit::RetriesUsedUp, "is not valid for the configured public key", true, true},
        {"package built without --folder",
         [&] {
             // The base package alone, so that its refusal is the one the dialog follows.
             PackageBuild build;
             build.baseFolders.clear();
             Serve(BuildPackages(build));
         },
         LauncherExit::RetriesUsedUp, "is published for no folder, not for \"1.0.0/Android\"", true, true},
        {"refused rollback",
         [&] {
             PackageBuild adopted;
             adopted.sequence = 5;
             Serve(BuildPackages(adopted));
             const auto first = RunLauncher();
             ASSERT_EQ(first.exitCode, 0) << first.output << first.errorOutput;
             PackageBuild older;
             older.sequence = 2;
             older.version = "2025-01-01-1300";
             // Only the base package goes back: the hotfix package stays as adopted.
             older.hotfixSequence = adopted.sequence;
             older.hotfixVersion = adopted.version;
             Serve(BuildPackages(older));
         },
         LauncherExit::RetriesUsedUp,
         "has publish sequence 2, older than the adopted 5 from \"1.0.0/Android\"; refusing to roll back", true, true},
        {"missing Cfg.txt",
         [&] {
             Serve(BuildPackages({}));
             fs::remove(app_ / "Resources/Res/Config/Cfg.txt");
         },
         LauncherExit::ChainStopped, "the configuration text \"Res/Config/Cfg\" is missing", false, true},
        {"invalid URL",
         [&] {
             Serve(BuildPackages({}));
             WriteConfiguration("ReleaseAppUrl = \"no-such-address\"\n");
         },
         LauncherExit::RetriesUsedUp, "Invalid URL \"no-such-address/open/100021\""},
        {"401 from the service",
         [&] {
             Serve(BuildPackages({}), [](DevServerApp::DevServerOptions& options) {
                 options.serviceFaults.push_back({DevServerApp::ServiceFault::Host::Main,
                                                  TestSupport::ServiceAction::Status(401, R"({"code":401})"), 10});
             });
         },
         LauncherExit::RetriesUsedUp, "401 Unauthorized"},
        {"unsupported play mode",
         [&] {
             Serve(BuildPackages({}));
             SetBuildSetting("\"HostPlayMode\"", "\"WebPlayMode\"");
         },
         LauncherExit::RetriesUsedUp, "WebPlayMode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrepareApp();
        c.prepare();
        if (HasFatalFailure()) return;
        const auto run = RunLauncher();
        EXPECT_EQ(run.exitCode, ExitCode(c.exit)) << run.output << run.errorOutput;

        // stdout: the window only; the dialog says nothing of the cause.
        EXPECT_NE(run.output.find("[update] 5.00%"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[launcher]"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(c.cause), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[dialog] Network problem") != std::string::npos, c.dialog) << run.output;

        // stderr: the cause with the dialog, then in the final message.
        const std::string& err = run.errorOutput;
        std::size_t at = 0;
        const std::vector<std::string> pieces =
            c.dialog ? std::vector<std::string>{"[launcher] the last error: ", c.cause, "[launcher] giving up at",
                                                "; the last error: ", c.cause}
                     : std::vector<std::string>{"[launcher] the update chain stopped", "; the last error: ", c.cause};
        for (const std::string& piece : pieces) {
            at = err.find(piece, at);
            ASSERT_NE(at, std::string::npos) << "\"" << piece << "\" missing or out of order in:\n" << err;
        }
        if (c.loggedOnce) {
            // Both packages may be refused for one cause: once each, in a line of its own.
            const std::vector<std::string> lines = ErrorLinesWith(Log(), c.cause);
            EXPECT_FALSE(lines.empty()) << Log();
            for (const char* package : {"BasePackage", "HotfixPackage", ""}) {
                const auto about = [&](const std::string& line) {
                    const bool base = line.find("BasePackage") != std::string::npos;
                    const bool hotfix = line.find("HotfixPackage") != std::string::npos;
                    return *package ? line.find(package) != std::string::npos : !base && !hotfix;
                };
                EXPECT_LE(std::count_if(lines.begin(), lines.end(), about), 1) << package << "\n" << Log();
            }
        }
    }
}

TEST_F(LauncherFailureCauseTest, AGameSceneThatDoesNotLoadEndsTheRunAtOnce) {
    PrepareApp();
    PackageBuild build;
    build.alterSources = [](const fs::path& sources) {
        ScratchFolder::WriteText(sources / "BasePackage/Assets/Scenes/AppScene.scene", "{ not a scene");
    };
    Serve(BuildPackages(build));
    const auto started = std::chrono::steady_clock::now();
    const auto run = RunLauncher();
    // Not the 30 s time limit: the run ends once the load has failed.
    EXPECT_EQ(run.exitCode, ExitCode(LauncherExit::ChainStopped)) << run.output << run.errorOutput;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_NE(run.errorOutput.find("[launcher] the game started but its scene did not load: "), std::string::npos)
        << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("; the last error: 场景加载失败："), std::string::npos) << run.errorOutput;
}

TEST_F(LauncherFailureCauseTest, TheLogKeepsThePreviousRunAndStampsEveryLineInOneForm) {
    PrepareApp();
    Serve(BuildPackages({}));
    WriteConfiguration("ReleaseAppUrl = \"no-such-address\"\n");
    const auto first = RunLauncher();
    ASSERT_EQ(first.exitCode, ExitCode(LauncherExit::RetriesUsedUp)) << first.errorOutput;
    const std::string firstLog = Log();
    fs::remove(app_ / "Resources/Res/Config/Cfg.txt");
    const auto second = RunLauncher();
    ASSERT_EQ(second.exitCode, ExitCode(LauncherExit::ChainStopped)) << second.errorOutput;

    EXPECT_EQ(ScratchFolder::ReadText(app_ / "Data/Persistent/Logs/launcher.log.1"), firstLog);
    const RE2 stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \[(Info|Warning|Error)\] .*)");
    std::istringstream lines(Log());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_TRUE(RE2::FullMatch(line, stamped)) << line;
    EXPECT_GT(count, 3);
    // The echo on the terminal is the log's line without its stamp.
    const std::string error = "[Error] [Routine] HotfixWindow on 'HotfixWindow' failed: BaseTxtTools: the configuration "
                              "text \"Res/Config/Cfg\" is missing";
    EXPECT_NE(second.errorOutput.find(error), std::string::npos) << second.errorOutput;
    EXPECT_NE(Log().find("Z " + error), std::string::npos) << Log();
}

}  // namespace
}  // namespace LauncherApp
