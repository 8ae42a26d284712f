#include "Tests/Support/ChildProgram.h"

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Tests/Support/ScratchFolder.h"

extern char** environ;

namespace TestSupport {

namespace {

// execv's view of args; points into args, which must outlive it.
std::vector<char*> ArgumentVector(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

PipedChild StartPipedChild(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for " + args.front());
    std::vector<std::string> arguments = args;
    std::vector<char*> argv = ArgumentVector(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    PipedChild child;
    const int spawned = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " + args.front() + ": " + std::strerror(spawned));
    }
    child.output = fds[0];
    return child;
}

namespace {

ChildProgramRun Run(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                    const std::filesystem::path* errorFile, std::chrono::seconds limit) {
    std::vector<std::string> arguments = args;
    std::vector<char*> argv = ArgumentVector(arguments);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errorFile)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    else
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    ChildProgramRun run;
    const int spawned = posix_spawn(&run.pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        run.output = "cannot start " + args.front();
        return run;
    }

    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(run.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-run.pid, SIGKILL);
            ::waitpid(run.pid, &status, 0);
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.output = (run.timedOut ? std::string("the program did not end in time\n") : std::string()) +
                 ScratchFolder::ReadText(outputFile);
    if (errorFile) run.errorOutput = ScratchFolder::ReadText(*errorFile);
    return run;
}

}  // namespace

ChildProgramRun RunChildProgram(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                                std::chrono::seconds limit) {
    return Run(args, outputFile, nullptr, limit);
}

ChildProgramRun RunChildProgramWithErrorsApart(const std::vector<std::string>& args,
                                               const std::filesystem::path& outputFile,
                                               const std::filesystem::path& errorFile, std::chrono::seconds limit) {
    return Run(args, outputFile, &errorFile, limit);
}

}  // namespace TestSupport
