// A warm start of the launcher, from its start until the game scene is loaded,
// with an up-to-date download cache, against a bare start of the same program
// (`--help`: the process, its libraries and its exit) and against the service's
// round trips that the start cannot do without, all measured in the same run:
//   - the warm start: the launcher with --verbose, timed from its start to the
//     line the update manager logs once the game scene is loaded (the sample
//     game's own beats after that do not count); the launcher is then stopped;
//   - the round trips: a fresh process of this program that sends, through the
//     same transfer code and CA bundle, the two requests the chain waits for on
//     its way to the game scene (the version check's POST and the base package's
//     version file), each on a new connection like the launcher's first ones.
// Runs alternate which side goes first; medians count. Two lines:
//   ratio WarmStart: warm start / bare start, and the chain's own time (warm
//   start minus bare start minus the round trips), target at most 20 ms.
//
// scripts/run-benchmarks prepares the app folder (a cold start that fills the
// cache) and the development server, then runs:
//   Bench_WarmStart --launcher=FILE --app-dir=DIR --ca-bundle=FILE --api-url=URL
//                   --base-version-url=URL [--runs=N]
//   Bench_WarmStart round-trips CA_FILE API_URL BASE_VERSION_URL   (internal)

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Net/HttpTransfer.h"
#include "Tests/Support/ChildProgram.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double TargetOwnMilliseconds = 20;
constexpr auto RunLimit = std::chrono::seconds(60);
// What the update manager logs once the game scene is loaded.
constexpr const char* SceneLoadedLine = "场景加载成功：";
constexpr const char* VersionCheckPath = "/open/100021";

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A child process with its standard output (and error) on a pipe.
class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        const TestSupport::PipedChild started = TestSupport::StartPipedChild(args);
        pid_ = started.pid;
        out_ = started.output;
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        ::close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line of output; absent at its end or after the deadline.
    std::optional<std::string> ReadLine(Clock::time_point deadline) {
        while (true) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                output_ += line + "\n";
                return line;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd readable{out_, POLLIN, 0};
            if (::poll(&readable, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Reads the rest of the output and waits for the exit; the exit code, or -1.
    int Finish() {
        while (ReadLine(Clock::now() + RunLimit)) {
        }
        return Wait();
    }

    void Stop() { ::kill(pid_, SIGTERM); }
    const std::string& Output() const { return output_; }

private:
    int Wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid_ = 0;
    int out_ = -1;
    std::string buffer_;
    std::string output_;
};

struct Options {
    std::string launcher, appDir, caBundle, apiUrl, baseVersionUrl;
    int runs = 5;
};

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* name) -> std::optional<std::string> {
            const std::string prefix = std::string("--") + name + "=";
            if (arg.rfind(prefix, 0) != 0) return std::nullopt;
            return arg.substr(prefix.size());
        };
        if (auto v = value("launcher")) options.launcher = *v;
        else if (auto v = value("app-dir")) options.appDir = *v;
        else if (auto v = value("ca-bundle")) options.caBundle = *v;
        else if (auto v = value("api-url")) options.apiUrl = *v;
        else if (auto v = value("base-version-url")) options.baseVersionUrl = *v;
        else if (auto v = value("runs")) options.runs = std::max(1, std::stoi(*v));
        else throw std::invalid_argument("unknown argument " + arg);
    }
    if (options.launcher.empty() || options.appDir.empty() || options.caBundle.empty() || options.apiUrl.empty() ||
        options.baseVersionUrl.empty())
        throw std::invalid_argument("--launcher, --app-dir, --ca-bundle, --api-url and --base-version-url are needed");
    return options;
}

// ---- The round trips (a process of its own) ----

// One request through the transfer code, timed from its start to its end.
double TimedRequest(Platform::Net::TransferRequest request) {
    std::mutex mutex;
    std::condition_variable ended;
    std::optional<Platform::Net::TransferResult> result;
    const auto start = Clock::now();
    Platform::Net::HttpTransfer::Start(
        std::move(request),
        [&](Platform::Net::TransferResult done) {
            std::lock_guard lock(mutex);
            result = std::move(done);
            ended.notify_all();
        },
        Platform::Net::DeliverOn::NetworkThread);
    std::unique_lock lock(mutex);
    if (!ended.wait_for(lock, RunLimit, [&] { return result.has_value(); }))
        throw std::runtime_error(request.url + ": no answer");
    const double milliseconds = MillisecondsSince(start);
    if (result->status == 0) throw std::runtime_error(request.url + ": " + result->error);
    return milliseconds;
}

int RoundTrips(const std::string& caFile, const std::string& apiUrl, const std::string& baseVersionUrl) {
    Platform::Net::HttpTransfer::SetCaBundle(caFile);
    Platform::Net::TransferRequest check;
    check.method = "POST";
    check.url = apiUrl + VersionCheckPath;
    check.headers = {{"Content-Type", "application/json"}};
    check.body = "{}";  // refused by the service, after the same round trip
    check.timeout = std::chrono::seconds(15);
    Platform::Net::TransferRequest version;
    version.url = baseVersionUrl + "?t=1";
    version.timeout = std::chrono::seconds(15);
    const double checkMs = TimedRequest(std::move(check));
    const double versionMs = TimedRequest(std::move(version));
    std::printf("%.3f %.3f\n", checkMs, versionMs);
    return 0;
}

// ---- The benchmark ----

struct RoundTripFigures {
    double check = 0;
    double version = 0;
};

double WarmStart(const Options& options) {
    const auto start = Clock::now();
    Child launcher({options.launcher, "--app-dir=" + options.appDir, "--ca-bundle=" + options.caBundle,
                    "--on-dialog=download,retry", "--max-retries=3", "--time-limit=60", "--view=lines", "--verbose"});
    const auto deadline = start + RunLimit;
    while (const auto line = launcher.ReadLine(deadline)) {
        if (line->find(SceneLoadedLine) == std::string::npos) continue;
        const double milliseconds = MillisecondsSince(start);
        launcher.Stop();
        launcher.Finish();
        return milliseconds;
    }
    launcher.Finish();
    throw std::runtime_error("the launcher never loaded the game scene:\n" + launcher.Output());
}

double BareStart(const Options& options) {
    const auto start = Clock::now();
    Child launcher({options.launcher, "--help"});
    if (launcher.Finish() != 0) throw std::runtime_error("Launcher --help failed:\n" + launcher.Output());
    return MillisecondsSince(start);
}

RoundTripFigures MeasureRoundTrips(const std::string& self, const Options& options) {
    Child probe({self, "round-trips", options.caBundle, options.apiUrl, options.baseVersionUrl});
    const auto line = probe.ReadLine(Clock::now() + RunLimit);
    const int code = probe.Finish();
    RoundTripFigures figures;
    if (code != 0 || !line || std::sscanf(line->c_str(), "%lf %lf", &figures.check, &figures.version) != 2)
        throw std::runtime_error("the round trips could not be measured:\n" + probe.Output());
    return figures;
}

int Benchmark(const std::string& self, const Options& options) {
    std::vector<double> warm, bare, trips, checks, versions;
    for (int run = 0; run < options.runs; ++run) {
        // Alternating order, so neither side always finds the caches warmer.
        if (run % 2 == 0) {
            warm.push_back(WarmStart(options));
            bare.push_back(BareStart(options));
        } else {
            bare.push_back(BareStart(options));
            warm.push_back(WarmStart(options));
        }
        const RoundTripFigures figures = MeasureRoundTrips(self, options);
        checks.push_back(figures.check);
        versions.push_back(figures.version);
        trips.push_back(figures.check + figures.version);
        std::printf("  run %d: warm start %.1f ms, bare start %.1f ms, round trips %.1f ms\n", run + 1, warm.back(),
                    bare.back(), trips.back());
    }
    const double warmMs = Median(warm), bareMs = Median(bare), tripsMs = Median(trips);
    const double ownMs = warmMs - bareMs - tripsMs;
    std::printf("  warm start to the game scene %.1f ms, bare start %.1f ms, service round trips %.1f ms "
                "(version check %.1f ms, base version %.1f ms), medians of %d\n",
                warmMs, bareMs, tripsMs, Median(checks), Median(versions), options.runs);
    std::printf("ratio WarmStart: warm start to the game scene / bare start %.2f (%.1f ms / %.1f ms)\n", warmMs / bareMs,
                warmMs, bareMs);
    std::printf("ratio WarmStart: the chain's own time beyond the service's round trips %.1f ms = %.2f bare starts "
                "(target <= %.0f ms) %s\n",
                ownMs, ownMs / bareMs, TargetOwnMilliseconds, ownMs <= TargetOwnMilliseconds ? "met" : "MISSED");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 5 && std::string(argv[1]) == "round-trips") return RoundTrips(argv[2], argv[3], argv[4]);
        return Benchmark("/proc/self/exe", Parse(argc, argv));
    } catch (const std::invalid_argument& error) {
        std::cerr << "Bench_WarmStart: " << error.what()
                  << "\nusage: Bench_WarmStart --launcher=FILE --app-dir=DIR --ca-bundle=FILE --api-url=URL "
                     "--base-version-url=URL [--runs=N]\n(scripts/run-benchmarks prepares these and runs it)\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "Bench_WarmStart: " << error.what() << "\n";
        return 1;
    }
}
