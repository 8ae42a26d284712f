// The demo end to end, as `make demo` runs it over this build folder: the
// package tool signs the sample packages, the development server serves them,
// and the launcher goes from the update window to the game scene (or to the
// dead end a fault switch leads it to). Each test has its own work folder, so
// they run in parallel; every run is bounded by the launcher's time limit and
// by a watchdog here.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Tests/Support/ScratchFolder.h"

extern char** environ;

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
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);

        const fs::path outputFile = work_ / ("run-" + std::to_string(++runs_) + ".txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);  // its own group: the watchdog ends all of it
        posix_spawnattr_setpgroup(&attributes, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        RunResult result;
        if (spawned != 0) {
            result.output = "cannot start the demo script";
            return result;
        }
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(-pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                result.output = "the demo did not end in time\n";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        result.output += ReadFile(outputFile);
        return result;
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
    EXPECT_NE(first.output.find("[update] 100.00%"), std::string::npos) << first.output;
    EXPECT_GT(std::stoi(Summary()["cdn_bundle_requests"]), 0);
    const std::string log = LauncherLog();
    EXPECT_NE(log.find("[DemoGame] Welcome to the music game demo"), std::string::npos);
    EXPECT_NE(log.find("[DemoGame] sequence beat 2 (groove)"), std::string::npos) << "the groove looped into game code";
    EXPECT_NE(log.find("场景加载成功：Assets/Scenes/AppScene.scene"), std::string::npos);
    EXPECT_EQ(log.find("demo-only-secret"), std::string::npos) << "the app secret reached the log";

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

}  // namespace
