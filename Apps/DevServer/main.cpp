// The development server: see DevServer.h and DevServerOptions::Usage().

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Apps/Common/ProgramInfo.h"
#include "Apps/Common/StopSignals.h"
#include "Apps/DevServer/DevServer.h"
#include "Apps/DevServer/DevServerOptions.h"
#include "Platform/Storage/AtomicFile.h"

namespace {

int Serve(const DevServerApp::DevServerOptions& options, const std::atomic<bool>& stopRequested) {
    DevServerApp::DevServer server(options);
    const std::string addresses = server.Addresses().ToText();
    std::cout << "[DevServer] serving on loopback:\n" << addresses << std::flush;
    // Written whole and atomically: a reader that sees the file sees every line.
    if (options.portsFile) Platform::Storage::AtomicFile::Write(*options.portsFile, addresses);

    const auto deadline = std::chrono::steady_clock::now() + options.lifetime;
    while (!stopRequested && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::cout << (stopRequested ? "[DevServer] stopping on request\n" : "[DevServer] lifetime over, stopping\n");
    server.Stop();
    // The file tells that the servers serve: a script waiting for it must not find a stale one.
    if (options.portsFile) {
        std::error_code ignored;
        std::filesystem::remove(*options.portsFile, ignored);
    }

    const std::string summary = server.Counts().ToText();
    std::cout << "[DevServer] requests served:\n" << summary << std::flush;
    if (options.summaryFile) Platform::Storage::AtomicFile::Write(*options.summaryFile, summary);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    switch (AppCommandLine::FindInfoRequest(args)) {
        case AppCommandLine::InfoRequest::Help: std::cout << DevServerApp::DevServerOptions::Usage(); return 0;
        case AppCommandLine::InfoRequest::Version: std::cout << AppCommandLine::VersionLine("DevServer"); return 0;
        case AppCommandLine::InfoRequest::None: break;
    }
    const std::atomic<bool>& stopRequested = AppCommandLine::InstallStopHandlers();
    DevServerApp::DevServerOptions options;
    try {
        options = DevServerApp::DevServerOptions::Parse(args);
    } catch (const DevServerApp::UsageError& error) {
        std::cerr << AppCommandLine::UsageLine("DevServer", error.what());
        return 2;
    }
    try {
        return Serve(options, stopRequested);
    } catch (const std::exception& error) {
        std::cerr << "DevServer: " << error.what() << "\n";
        return 1;
    }
}
