// Downloads one package set (256 files of 4 MiB, 1 GiB) from the stand-in CDN
// twice over: with the package downloader (10 at once, every file verified by
// size and SHA-256 while it streams) and with curl's command line (10 in
// parallel, no verification), and prints the throughput ratio and the peak
// resident set size of each. Target: at least 0.9 of curl's throughput, under
// 64 MiB peak.
//
// The CDN runs in a child process forked before any thread exists, so neither
// client's figures include the server. Each client runs twice; the faster run
// counts. Usage: Bench_PackageDownload [file-count] [file-MiB]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Engine/MainThreadQueue.h"
#include "Platform/Net/HttpTransfer.h"
#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Platform/Packages/PackageManager.h"
#include "Tests/Support/StandInCdn.h"
#include "Tests/Support/TestCertificates.h"

namespace fs = std::filesystem;
using namespace Platform::Packages;

namespace {

constexpr const char* PackageName = "BenchPackage";

struct Settings {
    int files = 256;
    std::int64_t fileBytes = 4 * 1024 * 1024;
    int concurrency = 10;
};

struct RunFigures {
    double seconds = 0;
    long peakKiB = 0;
};

class ScratchFolder {
public:
    ScratchFolder() : path_(fs::temp_directory_path() / ("package-download-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void GenerateSources(const fs::path& root, const Settings& settings) {
    std::mt19937_64 random(42);
    std::vector<std::uint64_t> block(static_cast<std::size_t>(settings.fileBytes / 8));
    fs::create_directories(root / "Assets");
    for (int i = 0; i < settings.files; ++i) {
        for (auto& word : block) word = random();
        std::ofstream out(root / "Assets" / ("file" + std::to_string(i) + ".bin"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
    }
}

long ReadStatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    }
    return -1;
}

// Makes VmHWM start again from the current resident size.
bool ResetPeakResidentSize() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear);
}

// The CDN child: serves folder until the parent closes its end of the pipe.
[[noreturn]] void ServeInChild(const TestSupport::TestCertificates& certificates, const fs::path& folder,
                               int portPipe, int stopPipe) {
    {
        TestSupport::StandInCdn cdn(certificates, {10000, std::chrono::seconds(1800)});
        cdn.Mount("/bench", folder);
        const int port = cdn.Port(TestSupport::CdnHost::Main);
        const int backup = cdn.Port(TestSupport::CdnHost::Backup);
        (void)!::write(portPipe, &port, sizeof port);
        (void)!::write(portPipe, &backup, sizeof backup);
        ::close(portPipe);
        char byte;
        while (::read(stopPipe, &byte, 1) > 0) {
        }
    }
    std::_Exit(0);
}

class Remote : public IRemoteServices {
public:
    Remote(std::string main, std::string fallback) : main_(std::move(main)), fallback_(std::move(fallback)) {}
    std::string GetRemoteMainURL(const std::string& fileName) override { return main_ + "/" + fileName; }
    std::string GetRemoteFallbackURL(const std::string& fileName) override { return fallback_ + "/" + fileName; }

private:
    std::string main_, fallback_;
};

// Drives the main-thread queue the way a busy frame loop would, until done.
template <class Op>
bool Drive(const std::shared_ptr<Op>& op) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!op->IsDone()) {
        if (Platform::Engine::MainThreadQueue::Drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return op->Succeeded();
}

RunFigures RunDownloader(const fs::path& cacheFolder, const std::string& mainBase, const std::string& backupBase,
                         const std::string& publicKeyHex, const Settings& settings) {
    PackageManager::Reset();
    PackageManager::Initialize();
    auto package = PackageManager::CreatePackage(PackageName);
    HostParameters host;
    host.useBuiltin = false;
    host.remote = std::make_shared<Remote>(mainBase, backupBase);
    host.manifestPublicKeyHex = publicKeyHex;
    host.cacheFolder = cacheFolder;
    if (!Drive(package->InitializeAsync(host)) || !Drive(package->UpdatePackageManifestAsync("1"))) {
        throw std::runtime_error("the package could not be prepared");
    }
    auto downloader = package->CreateResourceDownloader(settings.concurrency, 3);
    if (downloader->TotalDownloadCount() != settings.files) throw std::runtime_error("unexpected file count");

    ResetPeakResidentSize();
    const auto start = std::chrono::steady_clock::now();
    downloader->BeginDownload();
    if (!Drive(downloader)) throw std::runtime_error("download failed: " + downloader->Error());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    RunFigures figures{elapsed.count(), ReadStatusKiB("VmHWM:")};
    PackageManager::Reset();
    std::error_code ec;
    fs::remove_all(cacheFolder, ec);
    return figures;
}

RunFigures RunCurl(const fs::path& work, const std::string& mainBase, const PackageManifest& manifest,
                   const fs::path& caFile, const Settings& settings) {
    const fs::path out = work / "curl-out";
    fs::create_directories(out);
    const fs::path config = work / "curl.config";
    {
        std::ofstream list(config);
        for (const auto& bundle : manifest.Bundles()) {
            list << "url = \"" << mainBase << "/" << bundle.fileName << "\"\n";
            list << "output = \"" << (out / bundle.fileName).string() << "\"\n";
        }
    }
    const std::string parallel = std::to_string(settings.concurrency);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp("curl", "curl", "--silent", "--no-progress-meter", "--show-error", "--fail", "--parallel", "--parallel-max",
                 parallel.c_str(), "--cacert", caFile.c_str(), "--config", config.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("curl failed");
    std::error_code ec;
    fs::remove_all(out, ec);
    return {elapsed.count(), usage.ru_maxrss};
}

RunFigures Best(const RunFigures& a, const RunFigures& b) {
    return {std::min(a.seconds, b.seconds), std::max(a.peakKiB, b.peakKiB)};
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (argc > 1) settings.files = std::stoi(argv[1]);
    if (argc > 2) settings.fileBytes = std::stoll(argv[2]) * 1024 * 1024;
    const double totalMiB = static_cast<double>(settings.files) * static_cast<double>(settings.fileBytes) / (1024.0 * 1024.0);

    ScratchFolder scratch;
    const fs::path cdnFolder = scratch.Path() / "cdn";
    std::cout << "generating " << settings.files << " files, " << totalMiB << " MiB\n" << std::flush;
    GenerateSources(scratch.Path() / "src", settings);
    const auto keys = Build::PackageKeys::Generate();
    const auto manifest =
        Build::PackageBuilder::Build({PackageName, "1", scratch.Path() / "src", cdnFolder, keys.secretKey}).manifest;
    fs::remove_all(scratch.Path() / "src");
    const auto certificates = TestSupport::TestCertificates::Create(scratch.Path() / "certs");

    // Fork the server before this process starts any thread.
    int portPipe[2], stopPipe[2];
    if (::pipe(portPipe) != 0 || ::pipe(stopPipe) != 0) return 1;
    const pid_t server = ::fork();
    if (server == 0) {
        ::close(portPipe[0]);
        ::close(stopPipe[1]);
        ServeInChild(certificates, cdnFolder, portPipe[1], stopPipe[0]);
    }
    ::close(portPipe[1]);
    ::close(stopPipe[0]);
    int mainPort = 0, backupPort = 0;
    if (::read(portPipe[0], &mainPort, sizeof mainPort) != sizeof mainPort ||
        ::read(portPipe[0], &backupPort, sizeof backupPort) != sizeof backupPort) {
        std::cerr << "the CDN did not start\n";
        return 1;
    }
    const std::string mainBase = "https://127.0.0.1:" + std::to_string(mainPort) + "/bench";
    const std::string backupBase = "https://127.0.0.1:" + std::to_string(backupPort) + "/bench";
    Platform::Net::HttpTransfer::SetCaBundle(certificates.caFile.string());

    int exitCode = 0;
    try {
        const fs::path cache = scratch.Path() / "cache";
        RunFigures curl = RunCurl(scratch.Path(), mainBase, manifest, certificates.caFile, settings);
        RunFigures ours = RunDownloader(cache, mainBase, backupBase, keys.PublicKeyHex(), settings);
        curl = Best(curl, RunCurl(scratch.Path(), mainBase, manifest, certificates.caFile, settings));
        ours = Best(ours, RunDownloader(cache, mainBase, backupBase, keys.PublicKeyHex(), settings));

        const double ourRate = totalMiB / ours.seconds, curlRate = totalMiB / curl.seconds;
        std::printf("package downloader: %.2f s, %.1f MiB/s, peak RSS %.1f MiB\n", ours.seconds, ourRate,
                    static_cast<double>(ours.peakKiB) / 1024.0);
        std::printf("curl --parallel:    %.2f s, %.1f MiB/s, peak RSS %.1f MiB\n", curl.seconds, curlRate,
                    static_cast<double>(curl.peakKiB) / 1024.0);
        std::printf("throughput ratio (downloader / curl): %.3f (target >= 0.9); downloader peak %s 64 MiB\n",
                    ourRate / curlRate, ours.peakKiB < 64 * 1024 ? "under" : "OVER");
    } catch (const std::exception& error) {
        std::cerr << "benchmark failed: " << error.what() << "\n";
        exitCode = 1;
    }
    ::close(stopPipe[1]);
    ::waitpid(server, nullptr, 0);
    return exitCode;
}
