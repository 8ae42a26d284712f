// The demo end to end, as `make demo` runs it over this build folder: the
// package tool signs the sample packages, the development server serves them,
// and the launcher goes from the update window to the game scene (or to the
// dead end a fault switch leads it to). Each test has its own work folder, so
// they run in parallel; every run is bounded by the launcher's time limit and
// by a watchdog here.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Support/ChildProgram.h"
#include "Tests/Support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// key=value lines, as the development server writes its summary.
std::map<std::string, std::string> ReadKeyValues(const fs::path& file) {
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (const auto equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

class DemoTest : public testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            work_.Keep();
            std::cerr << "work folder kept: " << work_.Path() << "\n";
        }
    }

    // scripts/demo over this build folder; stdin is /dev/null, stdout a file, as in CI.
    RunResult RunDemo(const std::vector<std::string>& extra, std::chrono::seconds limit = std::chrono::seconds(100)) {
        std::vector<std::string> args = {"/bin/bash", std::string(RUNTIME_SOURCE_DIR) + "/scripts/demo",
                                         RUNTIME_BINARY_DIR, "--work-dir=" + work_.Path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = TestSupport::RunChildProgram(args, work_ / ("run-" + std::to_string(++runs_) + ".txt"), limit);
        return {run.exitCode, run.output};
    }

    std::map<std::string, std::string> Summary() const { return ReadKeyValues(work_ / "server/summary.txt"); }
    std::string LauncherLog() const { return ReadFile(work_ / "app/Data/Persistent/Logs/launcher.log"); }

    TestSupport::ScratchFolder work_{"demo-test"};
    int runs_ = 0;
};

TEST_F(DemoTest, ReachesTheGameSceneAndASecondRunDownloadsNothing) {
    const RunResult first = RunDemo({});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("[launcher] the game runs: Music Game Demo (scene \"AppScene\")"), std::string::npos)
        << first.output;
    // Every stage of the pass shows in the output, in order, though several fall within one frame.
    std::size_t at = 0;
    for (const char* stage : {"[update] 5.00%", "[update] 10.00%", "[update] 30.00%", "[update] 50.00%"}) {
        at = first.output.find(stage, at);
        ASSERT_NE(at, std::string::npos) << stage << " missing or out of order:\n" << first.output;
    }
    // The 0.8 step and the base package's path interleave as they happen; completion comes last.
    const std::size_t stage80 = first.output.find("[update] 80.00%", at);
    const std::size_t stage95 = first.output.find("[update] 95.00%", at);
    ASSERT_NE(stage80, std::string::npos) << first.output;
    ASSERT_NE(stage95, std::string::npos) << first.output;
    EXPECT_GT(first.output.rfind("[update] 100.00%"), std::max(stage80, stage95)) << first.output;
    EXPECT_GT(std::stoi(Summary()["cdn_bundle_requests"]), 0);
    const std::string log = LauncherLog();
    EXPECT_NE(log.find("[DemoGame] Welcome to the music game demo"), std::string::npos);
    EXPECT_NE(log.find("[DemoGame] age band: 13-15"), std::string::npos) << "the game asked the simulated age rating";
    EXPECT_NE(log.find("[DemoGame] sequence beat 2 (groove)"), std::string::npos) << "the groove looped into game code";
    EXPECT_NE(log.find("场景加载成功：Assets/Scenes/AppScene.scene"), std::string::npos);
    EXPECT_EQ(log.find("demo-only-secret"), std::string::npos) << "the app secret reached the log";
    EXPECT_NE(log.find("[Launcher] progress 5.00%"), std::string::npos) << "the log lacks the progress calls";

    const RunResult second = RunDemo({});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Summary()["cdn_bundle_requests"], "0") << second.output;
    EXPECT_NE(second.output.find("BasePackage is up to date"), std::string::npos) << second.output;
    EXPECT_NE(LauncherLog().find("downloader.TotalDownloadCount=0"), std::string::npos);
}

TEST_F(DemoTest, FailsOverToTheBackupServiceAndTheBackupCdn) {
    const RunResult run = RunDemo({"--server=--api-main-down", "--server=--cdn-main-down"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto summary = Summary();
    EXPECT_GT(std::stoi(summary["cdn_bundle_requests"]), 0);
    EXPECT_EQ(summary["cdn_backup_requests"], summary["cdn_requests"]);
}

TEST_F(DemoTest, UpgradeDialogIsADeadEndWhenOnlyRetryAndDownloadMayBePressed) {
    const RunResult run = RunDemo({"--server=--force-version=9.0.0"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("[dialog] New version available"), std::string::npos) << run.output;
    EXPECT_EQ(Summary()["cdn_requests"], "0");
}

TEST_F(DemoTest, GivesUpOnceTheRetriesAreUsedUp) {
    // Both API addresses fail: each pass is two attempts 1.5 s apart, then the retry dialog.
    const RunResult run =
        RunDemo({"--server=--api-main-down", "--server=--service-fault=kind=status,status=503,host=backup,times=20",
                 "--", "--max-retries=1", "--dialog-delay=0"});
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("[launcher] answering Retry (1 of at most 1)"), std::string::npos) << run.output;
    EXPECT_EQ(Summary()["version_checks"], "4");  // two passes of two attempts on the backup
}

// The conventions every program shares: -h and --help print the usage to stdout,
// --version the program's name and the project's version, both with exit 0; a
// usage error is one line on stderr that ends pointing at --help, with exit 2.
TEST(ProgramsTest, EveryProgramAnswersHelpVersionAndUsageErrorsAlike) {
    TestSupport::ScratchFolder scratch{"programs-test"};
    const std::string build = RUNTIME_BINARY_DIR;
    const struct {
        const char* name;
        std::string path;
        std::vector<std::string> bad;
        const char* badMessage;
    } programs[] = {
        {"Launcher", build + "/Apps/Launcher/Launcher", {"--app-dir"}, "--app-dir needs a value"},
        {"DevServer", build + "/Apps/DevServer/DevServer", {"--packages", "/p", "--fast"}, "unknown option --fast"},
        {"PackageTool", build + "/PackageTool", {"publish"}, "unknown command publish"},
        {"RenderScene", build + "/Samples/RenderScene", {"--out"}, "--out needs a value"},
        {"WriteSupportMetadata", build + "/Samples/WriteSupportMetadata", {"--into=x"}, "expected one <out-folder>"},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.name);
        auto run = [&](std::vector<std::string> args) {
            args.insert(args.begin(), program.path);
            return TestSupport::RunChildProgramWithErrorsApart(args, scratch / "out.txt", scratch / "err.txt",
                                                               std::chrono::seconds(30));
        };
        for (const char* help : {"--help", "-h"}) {
            const auto shown = run({help});
            EXPECT_EQ(shown.exitCode, 0) << help << shown.errorOutput;
            EXPECT_NE(shown.output.find(program.name), std::string::npos) << shown.output;
            EXPECT_EQ(shown.errorOutput, "") << help;
        }
        const auto version = run({"--version"});
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.output, std::string(program.name) + " 0.9.0\n");
        const auto bad = run(program.bad);
        EXPECT_EQ(bad.exitCode, 2) << bad.output << bad.errorOutput;
        EXPECT_EQ(bad.output, "");
        EXPECT_NE(bad.errorOutput.find(program.badMessage), std::string::npos) << bad.errorOutput;
        EXPECT_TRUE(bad.errorOutput.ends_with("; see --help\n")) << bad.errorOutput;
    }
}

// Every script explains itself on --help (stdout, exit 0, nothing done) and refuses a
// bad command line on stderr with exit 2, pointing at --help.
TEST(ScriptsTest, HelpGoesToStdoutAndUsageErrorsPointAtIt) {
    TestSupport::ScratchFolder scratch{"scripts-test"};
    const std::string scripts = std::string(RUNTIME_SOURCE_DIR) + "/scripts/";
    const struct {
        const char* script;
        std::vector<std::string> helpArgs;  // --help wins wherever it stands
        std::vector<std::string> badArgs;
    } cases[] = {
        {"demo", {"--help"}, {RUNTIME_BINARY_DIR, "--colour"}},
        {"demo", {RUNTIME_BINARY_DIR, "-h"}, {"/no/such/build"}},
        {"run-benchmarks", {"--help"}, {RUNTIME_BINARY_DIR, "--fast"}},
        {"fuzz", {"--help"}, {RUNTIME_BINARY_DIR, "soon"}},
        {"setup", {"--help"}, {"--yes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto run = [&](const std::vector<std::string>& extra) {
            std::vector<std::string> args = {"/bin/bash", scripts + c.script};
            args.insert(args.end(), extra.begin(), extra.end());
            return TestSupport::RunChildProgramWithErrorsApart(args, scratch / "out.txt", scratch / "err.txt",
                                                               std::chrono::seconds(30));
        };
        const auto help = run(c.helpArgs);
        EXPECT_EQ(help.exitCode, 0) << help.errorOutput;
        EXPECT_NE(help.output.find(c.script), std::string::npos) << help.output;
        EXPECT_EQ(help.errorOutput, "");
        const auto bad = run(c.badArgs);
        EXPECT_EQ(bad.exitCode, 2) << bad.output << bad.errorOutput;
        EXPECT_EQ(bad.output, "");
        EXPECT_EQ(bad.errorOutput.rfind(std::string(c.script) + ": ", 0), 0u) << bad.errorOutput;
        EXPECT_TRUE(bad.errorOutput.ends_with("; see --help\n")) << bad.errorOutput;
    }
}

}  // namespace
