// The package downloader against `curl --parallel --parallel-max 10` on the same
// signed package served by the stand-in CDN, for three shapes of 1 GiB each:
// 256 files of 4 MiB, 2 of 512 MiB and 4096 of 256 KiB.
//
// Each side is a whole process, timed from its start until every file is on
// disk: curl's command line (no verification), and this program started again
// as a client that does what the launcher does (host-mode initialisation,
// signed manifest update, a downloader of 10 at once with every file checked by
// size and SHA-256), its main thread in a 60 Hz frame loop. Runs alternate
// which side goes first; the medians of the runs count, with the peak resident
// set size of each side. One ratio line per shape:
//   throughput downloader / curl (target >= 1.5), downloader peak (target <= 32 MiB).
//
// The CDN runs in a child process forked while this one has no thread, so no
// side's figures include the server. Everything lives in a temporary folder
// that is removed at the end.
//
// Usage: Bench_PackageDownload [--runs=N] [--shape=COUNTxKIB]...
//        (BENCH_NETWORK_THREADS=N in the environment sets the client's network threads)
//        Bench_PackageDownload client CACHE MAIN_URL BACKUP_URL PUBLIC_KEY CA_FILE FILES   (internal)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Engine/EngineCore.h"
#include "Platform/Net/HttpTransfer.h"
#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Platform/Packages/PackageManager.h"
#include "Tests/Support/StandInCdn.h"
#include "Tests/Support/TestCertificates.h"

namespace fs = std::filesystem;
using namespace Platform::Packages;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* PackageName = "BenchPackage";
constexpr int Concurrency = 10;
constexpr double TargetRatio = 1.5;
constexpr double TargetPeakMiB = 32;
// One sixtieth of a second, rounded to whole microseconds.
constexpr auto FrameInterval = std::chrono::microseconds(16667);

struct Shape {
    int files = 0;
    std::int64_t fileBytes = 0;

    std::string Name() const {
        // Whole MiB are shown as such: 4 MiB is 4096 KiB and reads "4MiB", while 256 KiB stays
        // "256KiB".
        const std::int64_t kib = fileBytes / 1024;
        return std::to_string(files) + "x" + (kib % 1024 == 0 ? std::to_string(kib / 1024) + "MiB" : std::to_string(kib) + "KiB");
    }
};

// What one process run cost; TimeProcess fills it for either side.
struct RunFigures {
    double seconds = 0;
    double peakMiB = 0;
};

// ---- The downloader client (a process of its own) ----

class Remote : public IRemoteServices {
public:
    Remote(std::string main, std::string fallback) : main_(std::move(main)), fallback_(std::move(fallback)) {}
    // The base must come without a trailing slash, as CdnProcess builds it.
    std::string GetRemoteMainURL(const std::string& fileName) override { return main_ + "/" + fileName; }
    std::string GetRemoteFallbackURL(const std::string& fileName) override { return fallback_ + "/" + fileName; }

private:
    std::string main_, fallback_;
};

// Steps the engine at 60 Hz, as the launcher does, until the operation ends.
template <class Op>
bool RunFrames(Platform::Engine::Engine& engine, const std::shared_ptr<Op>& op) {
    // Ends the loop for an operation that never completes, so a stuck download cannot hang the
    // benchmark.
    const auto deadline = Clock::now() + std::chrono::minutes(10);
    while (!op->IsDone() && Clock::now() < deadline) {
        const auto frameStart = Clock::now();
        engine.Step(1.0f / 60.0f);
        // Leaves without the sleep, which would add up to a frame to the measured time.
        if (op->IsDone()) break;
        // Sleeps for the rest of the frame, counted from its start: a 5 ms step leaves about 11.7
        // ms. After a step longer than a frame it returns at once.
        std::this_thread::sleep_until(frameStart + FrameInterval);
    }
    return op->Succeeded();
}

// The child side of the comparison. Each stage that fails has its own exit code, which TimeProcess
// reports in its exception. The arguments are positional: "client" and the six values that
// CompareShape puts into `ours`.
int RunClient(const std::vector<std::string>& args) {
    if (args.size() != 7) return 2;
    const fs::path cache = args[1];
    const int files = std::stoi(args[6]);
    Platform::Engine::LogCapture quiet;
    Platform::Engine::Engine engine;
    Platform::Net::HttpTransfer::SetCaBundle(args[5]);
    if (const char* threads = std::getenv("BENCH_NETWORK_THREADS")) Platform::Net::HttpTransfer::SetNetworkThreadCount(std::atoi(threads));
    PackageManager::Initialize();
    auto package = PackageManager::CreatePackage(PackageName);
    HostParameters host;
    host.useBuiltin = false;
    host.remote = std::make_shared<Remote>(args[2], args[3]);
    host.manifestPublicKeyHex = args[4];
    host.cacheFolder = cache;
    if (!RunFrames(engine, package->InitializeAsync(host))) return 3;
    auto version = package->RequestPackageVersionAsync();
    // The manifest update needs the version found by the first request, so it starts only when
    // that one succeeded.
    if (!RunFrames(engine, version) || !RunFrames(engine, package->UpdatePackageManifestAsync(version->PackageVersion())))
        return 4;
    auto downloader = package->CreateResourceDownloader(Concurrency, 3);
    // A download of more or fewer files than the shape has would not be comparable with curl's.
    if (downloader->TotalDownloadCount() != files) return 5;
    downloader->BeginDownload();
    if (!RunFrames(engine, downloader)) {
        std::cerr << "download failed: " << downloader->Error() << "\n";
        return 6;
    }
    // Runs while the engine still exists; `engine` is destroyed on return.
    PackageManager::Reset();
    return 0;
}

// ---- The comparison ----

class TemporaryFolder {
public:
    // The process id keeps benchmarks running side by side out of each other's folders.
    TemporaryFolder() : path_(fs::temp_directory_path() / ("package-download-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~TemporaryFolder() {
        // With an error code remove_all reports failures instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void GenerateSources(const fs::path& root, const Shape& shape) {
    // The fixed seed gives the same file contents on every run of the benchmark. The generator
    // runs on from file to file, so the files differ from one another.
    std::mt19937_64 random(42);
    // At most 4 MiB, held as 64-bit words: a 512 MiB file uses 524288 words again and again, a 256
    // KiB file just 32768.
    std::vector<std::uint64_t> block(static_cast<std::size_t>(std::min<std::int64_t>(shape.fileBytes, 4 << 20) / 8));
    fs::create_directories(root / "Assets");
    for (int i = 0; i < shape.files; ++i) {
        std::ofstream out(root / "Assets" / ("file" + std::to_string(i) + ".bin"), std::ios::binary);
        for (std::int64_t written = 0; written < shape.fileBytes;) {
            for (auto& word : block) word = random();
            // Trims the last write to the file size: a 5 MiB file gets 4 MiB and then 1 MiB.
            const auto bytes = std::min<std::int64_t>(static_cast<std::int64_t>(block.size() * 8), shape.fileBytes - written);
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(bytes));
            written += bytes;
        }
    }
}

// Runs a program to its end; its wall time and peak resident set size.
RunFigures TimeProcess(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    // execvp wants char* but does not write to the strings; `argv` outlives the pointers.
    for (const auto& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    // Taken before the fork, so process start-up counts for both sides.
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(pointers[0], pointers.data());
        // Reached only when execvp fails. _Exit keeps the child from running the parent's cleanup,
        // and the status makes the parent throw.
        std::_Exit(127);
    }
    int status = 0;
    // wait4 fills this for the one child it waits for. getrusage with RUSAGE_CHILDREN would give
    // the largest peak of all children so far, mixing the two sides.
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed with status " + std::to_string(WEXITSTATUS(status)));
    // Linux reports ru_maxrss in KiB, so 32768 becomes 32 MiB.
    return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The CDN in a child process: serves folder until the parent closes its pipe.
class CdnProcess {
public:
    CdnProcess(const TestSupport::TestCertificates& certificates, const fs::path& folder) {
        // portPipe carries the two port numbers from child to parent; stopPipe carries no data,
        // its closing is the signal to stop.
        int portPipe[2], stopPipe[2];
        if (::pipe(portPipe) != 0 || ::pipe(stopPipe) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        // The child closes the ends it does not use. If it kept the write end of stopPipe, its own
        // copy would hold the pipe open and Serve would never see the end.
        if (pid_ == 0) {
            ::close(portPipe[0]);
            ::close(stopPipe[1]);
            Serve(certificates, folder, portPipe[1], stopPipe[0]);
        }
        ::close(portPipe[1]);
        ::close(stopPipe[0]);
        stop_ = stopPipe[1];
        int ports[2] = {0, 0};
        // Blocks until the child has its ports, so no request can come too early. If the child
        // dies first, the read returns 0, because the parent has closed its own write end.
        const bool started = ::read(portPipe[0], ports, sizeof ports) == sizeof ports;
        ::close(portPipe[0]);
        if (!started) throw std::runtime_error("the CDN did not start");
        mainBase_ = "https://127.0.0.1:" + std::to_string(ports[0]) + "/bench";
        backupBase_ = "https://127.0.0.1:" + std::to_string(ports[1]) + "/bench";
    }
    // The pipe is closed first, as that is what ends the child; waiting before it would block
    // forever.
    ~CdnProcess() {
        ::close(stop_);
        ::waitpid(pid_, nullptr, 0);
    }
    // A copy would close the same pipe and wait for the same child a second time.
    CdnProcess(const CdnProcess&) = delete;
    CdnProcess& operator=(const CdnProcess&) = delete;

    const std::string& MainBase() const { return mainBase_; }
    const std::string& BackupBase() const { return backupBase_; }

private:
    [[noreturn]] static void Serve(const TestSupport::TestCertificates& certificates, const fs::path& folder, int portPipe,
                                   int stopPipe) {
        {
            TestSupport::StandInCdn cdn(certificates, {1'000'000, std::chrono::seconds(1800)});
            cdn.Mount("/bench", folder);
            // The constructor reads the ports in this order, main before backup.
            const int ports[2] = {cdn.Port(TestSupport::CdnHost::Main), cdn.Port(TestSupport::CdnHost::Backup)};
            (void)!::write(portPipe, ports, sizeof ports);
            ::close(portPipe);
            char byte;
            // Nothing is ever written to this pipe, so the read sleeps until the parent's end
            // closes, also when the parent dies.
            while (::read(stopPipe, &byte, 1) > 0) {
            }
        }
        // The CDN has been destroyed with the block above. _Exit then skips what fork copied from
        // the parent, above all the exit handlers and buffered output.
        std::_Exit(0);
    }

    pid_t pid_ = -1;
    int stop_ = -1;
    std::string mainBase_, backupBase_;
};

// Takes a copy because it sorts. {3, 1, 2} gives 2, {1, 2, 3, 4} gives 2.5. The list must not be
// empty, which holds as main asks for at least one run.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Sides {
    std::vector<double> oursSeconds, oursPeak, curlSeconds, curlPeak;
};

// Builds the package for one shape, serves it, times both programs against it and prints the
// figures. The CDN process lives until the function returns, so both sides meet the same server in
// all runs.
void CompareShape(const Shape& shape, int runs, const fs::path& self, const fs::path& work,
                  const TestSupport::TestCertificates& certificates, const Build::PackageKeyPair& keys) {
    const fs::path cdnFolder = work / "cdn";
    GenerateSources(work / "src", shape);
    const auto manifest =
        Build::PackageBuilder::Build({PackageName, "1", work / "src", cdnFolder, keys.secretKey}).manifest;
    // The package is built by now, so the sources need not take up disk space during the runs.
    fs::remove_all(work / "src");
    CdnProcess cdn(certificates, cdnFolder);

    const fs::path curlOut = work / "curl-out";
    const fs::path curlConfig = work / "curl.config";
    {
        std::ofstream list(curlConfig);
        // The list comes from the manifest, so curl fetches the bundles of the very package the
        // client downloads.
        for (const auto& bundle : manifest.Bundles()) {
            list << "url = \"" << cdn.MainBase() << "/" << bundle.fileName << "\"\n";
            list << "output = \"" << (curlOut / bundle.fileName).string() << "\"\n";
        }
    }
    // --fail turns an HTTP error into a nonzero exit, which TimeProcess throws on; otherwise an
    // error page would count as a fast download.
    const std::vector<std::string> curl = {"curl", "--silent", "--no-progress-meter", "--show-error", "--fail", "--parallel",
                                           "--parallel-max", std::to_string(Concurrency), "--cacert",
                                           certificates.caFile.string(), "--create-dirs", "--config", curlConfig.string()};
    const fs::path cache = work / "cache";
    const std::vector<std::string> ours = {self.string(), "client", cache.string(), cdn.MainBase(), cdn.BackupBase(),
                                           keys.PublicKeyHex(), certificates.caFile.string(),
                                           std::to_string(shape.files)};

    Sides sides;
    const auto runCurl = [&] {
        const auto figures = TimeProcess(curl);
        sides.curlSeconds.push_back(figures.seconds);
        sides.curlPeak.push_back(figures.peakMiB);
        // Removed after the timing, so the cleanup is not measured and the next run writes every
        // file anew.
        fs::remove_all(curlOut);
    };
    const auto runOurs = [&] {
        const auto figures = TimeProcess(ours);
        sides.oursSeconds.push_back(figures.seconds);
        sides.oursPeak.push_back(figures.peakMiB);
        // A cache left in place would leave the next client with less to download, or nothing.
        fs::remove_all(cache);
    };
    for (int run = 0; run < runs; ++run) {
        // Swapping the order spreads the effect of going first, such as files not yet in the page
        // cache, over both sides.
        if (run % 2 == 0) {
            runCurl();
            runOurs();
        } else {
            runOurs();
            runCurl();
        }
    }
    fs::remove_all(cdnFolder);

    const double mib = static_cast<double>(shape.files) * static_cast<double>(shape.fileBytes) / (1024.0 * 1024.0);
    const double oursTime = Median(sides.oursSeconds), curlTime = Median(sides.curlSeconds);
    // Both sides fetch the same files, so the throughput ratio is the inverse of the time ratio:
    // curl 3 s against 2 s gives 1.5.
    const double ratio = curlTime / oursTime;
    // The highest peak of the runs, not the median: one run over the limit is enough to miss the
    // target.
    const double oursPeak = *std::max_element(sides.oursPeak.begin(), sides.oursPeak.end());
    const double curlPeak = *std::max_element(sides.curlPeak.begin(), sides.curlPeak.end());
    std::printf("  %s: downloader %.2f s (%.0f MiB/s, peak %.1f MiB), curl %.2f s (%.0f MiB/s, peak %.1f MiB), medians of %d\n",
                shape.Name().c_str(), oursTime, mib / oursTime, oursPeak, curlTime, mib / curlTime, curlPeak, runs);
    std::printf("ratio PackageDownload %s: downloader/curl throughput %.2f (target >= %.1f) %s; downloader peak %.1f MiB "
                "(target <= %.0f) %s; curl peak %.1f MiB\n",
                shape.Name().c_str(), ratio, TargetRatio, ratio >= TargetRatio ? "met" : "MISSED", oursPeak, TargetPeakMiB,
                oursPeak <= TargetPeakMiB ? "met" : "MISSED", curlPeak);
    // Shows each shape's result at once when stdout is a pipe, and leaves nothing in the buffer
    // for the next fork to copy.
    std::fflush(stdout);
}

// "256x4096" gives 256 files of 4096 KiB, that is 4194304 bytes. Text that is not a number makes
// std::stoi or std::stoll throw, which main reports as a usage error.
Shape ParseShape(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) throw std::invalid_argument("a shape is COUNTxKIB, e.g. 256x4096");
    return {std::stoi(text.substr(0, x)), std::stoll(text.substr(x + 1)) * 1024};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Checked ahead of the options, whose loop would reject the client's positional arguments.
    if (!args.empty() && args[0] == "client") return RunClient(args);

    int runs = 5;
    std::vector<Shape> shapes;
    try {
        for (const auto& arg : args) {
            // At least one run, since the medians and peaks need a value.
            if (arg.rfind("--runs=", 0) == 0) runs = std::max(1, std::stoi(arg.substr(7)));
            else if (arg.rfind("--shape=", 0) == 0) shapes.push_back(ParseShape(arg.substr(8)));
            else throw std::invalid_argument("unknown argument " + arg);
        }
    } catch (const std::exception& error) {
        std::cerr << "Bench_PackageDownload: " << error.what() << "\nusage: Bench_PackageDownload [--runs=N] [--shape=COUNTxKIB]...\n";
        return 2;
    }
    // Each default shape adds up to 1 GiB, for example 4096 files of 256 KiB.
    if (shapes.empty()) shapes = {{256, 4 << 20}, {2, 512 << 20}, {4096, 256 << 10}};

    std::printf("PackageDownload: downloader (60 Hz frame loop, %d at once, verified) against curl --parallel --parallel-max %d\n",
                Concurrency, Concurrency);
    int exitCode = 0;
    try {
        // Lives inside the try block, so the folder is removed on success and also when a shape
        // throws.
        TemporaryFolder work;
        const auto certificates = TestSupport::TestCertificates::Create(work.Path() / "certs");
        const auto keys = Build::PackageKeys::Generate();
        // The path of the running binary itself, which holds whatever argv[0] says; TimeProcess
        // starts it again as the client.
        const fs::path self = fs::read_symlink("/proc/self/exe");
        for (const auto& shape : shapes) CompareShape(shape, runs, self, work.Path(), certificates, keys);
    } catch (const std::exception& error) {
        std::cerr << "benchmark failed: " << error.what() << "\n";
        exitCode = 1;
    }
    return exitCode;
}
