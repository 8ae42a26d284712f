#pragma once
// Runs one of the project's programs as a child process, the way a script or
// CI does: standard input from /dev/null, standard output and error together
// into a file. The child gets a process group of its own, so a watchdog ends it
// and everything it started once the time limit passes.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

struct ChildProgramRun {
    int exitCode = -1;  // -1 when it did not exit by itself (started, timed out or killed by a signal)
    std::string output;
    std::string errorOutput;  // standard error, when it was kept apart
    pid_t pid = 0;
    bool timedOut = false;
};

// A child started with standard input from /dev/null and its standard output
// and error on a pipe, for a caller that reads what it says as it says it (a
// benchmark timing a line); the caller reads `output`, closes it and waits for `pid`.
struct PipedChild {
    pid_t pid = 0;
    int output = -1;
};
// args[0] is the program's path. Throws std::runtime_error when it cannot start.
PipedChild StartPipedChild(const std::vector<std::string>& args);

// args[0] is the program's path.
ChildProgramRun RunChildProgram(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                                std::chrono::seconds limit);

// The same with standard error kept apart in errorFile: `output` is standard
// output only, `errorOutput` standard error (a program's diagnostics).
ChildProgramRun RunChildProgramWithErrorsApart(const std::vector<std::string>& args,
                                               const std::filesystem::path& outputFile,
                                               const std::filesystem::path& errorFile, std::chrono::seconds limit);

}  // namespace TestSupport
