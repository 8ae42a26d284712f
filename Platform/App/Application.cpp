/*
 * Keeps one process-wide environment: the device profile, the folder that network interfaces are
 * read from, and the URL opener. Profile accessors go through ReadProfile, which copies a member
 * out under the mutex, and setters replace values under the same mutex. The URL calls go straight
 * to the opener without it. internetReachability holds it only to choose between a fixed answer
 * and a probe.
 */
#include "Platform/App/Application.h"

#include <mutex>
#include <utility>

#include "Platform/App/ReachabilityProbe.h"
#include "Platform/App/UrlOpener.h"

namespace Platform::App {
namespace {

struct Environment {
    std::mutex mutex;
    // Defaults() runs when the environment is first used, even if that first use is a SetProfile
    // that replaces the result at once.
    DeviceProfile profile = DeviceProfile::Defaults();
    std::filesystem::path interfacesRoot = ReachabilityProbe::SystemRoot;
    UrlOpener urlOpener;
};

Environment& Current() {
    // Built on the first call; the language runs this initialisation once even when several
    // threads arrive together.
    static Environment environment;
    return environment;
}

// The result is returned by value, so nothing refers into the profile after the lock is gone. The
// reader passed in must not call a locking Application method, because std::mutex is not
// recursive.
template <typename Read>
auto ReadProfile(Read read) {
    Environment& environment = Current();
    std::lock_guard lock(environment.mutex);
    return read(environment.profile);
}

}  // namespace

void Application::SetProfile(DeviceProfile profile) {
    Environment& environment = Current();
    std::lock_guard lock(environment.mutex);
    environment.profile = std::move(profile);
}

void Application::ResetProfile() { SetProfile(DeviceProfile::Defaults()); }

// One copy under one lock, so its members belong together. Separate accessor calls can fall on
// either side of another thread's SetProfile.
DeviceProfile Application::Profile() {
    return ReadProfile([](const DeviceProfile& p) { return p; });
}

std::filesystem::path Application::persistentDataPath() {
    return ReadProfile([](const DeviceProfile& p) { return p.persistentDataPath; });
}

std::filesystem::path Application::streamingAssetsPath() {
    return ReadProfile([](const DeviceProfile& p) { return p.streamingAssetsPath; });
}

std::filesystem::path Application::temporaryCachePath() {
    return ReadProfile([](const DeviceProfile& p) { return p.temporaryCachePath; });
}

std::filesystem::path Application::resourcesPath() {
    return ReadProfile([](const DeviceProfile& p) { return p.resourcesPath; });
}

std::string Application::productName() {
    return ReadProfile([](const DeviceProfile& p) { return p.productName; });
}

std::string Application::version() {
    return ReadProfile([](const DeviceProfile& p) { return p.version; });
}

RuntimePlatform Application::platform() {
    return ReadProfile([](const DeviceProfile& p) { return p.platform; });
}

std::string Application::deviceUniqueIdentifier() {
    return ReadProfile([](const DeviceProfile& p) { return p.deviceUniqueIdentifier; });
}

int Application::screenWidth() {
    return ReadProfile([](const DeviceProfile& p) { return p.screenWidth; });
}

int Application::screenHeight() {
    return ReadProfile([](const DeviceProfile& p) { return p.screenHeight; });
}

char Application::decimalSeparator() {
    return ReadProfile([](const DeviceProfile& p) { return p.decimalSeparator; });
}

NetworkReachability Application::internetReachability() {
    std::filesystem::path root;
    {
        Environment& environment = Current();
        std::lock_guard lock(environment.mutex);
        // A fixed setting answers here, without any look at the network interfaces.
        if (const auto fixed = FixedReachability(environment.profile.reachability)) return *fixed;
        // Copied so that the probe below runs after the lock is released and does not hold up the
        // other accessors.
        root = environment.interfacesRoot;
    }
    return ReachabilityProbe::Read(root);
}

void Application::SetNetworkInterfacesRoot(std::filesystem::path root) {
    Environment& environment = Current();
    std::lock_guard lock(environment.mutex);
    // Affects later probes only; one already running works on its own copy of the path.
    environment.interfacesRoot = std::move(root);
}

std::filesystem::path Application::NetworkInterfacesRoot() {
    Environment& environment = Current();
    std::lock_guard lock(environment.mutex);
    return environment.interfacesRoot;
}

// The opener has its own lock; spawning never holds the profile's.
bool Application::OpenURL(std::string_view url) { return Current().urlOpener.Open(url); }

void Application::SetUrlOpenerProgram(std::optional<std::string> program) {
    Current().urlOpener.SetProgram(std::move(program));
}

std::vector<std::string> Application::OpenedUrls() { return Current().urlOpener.OpenedUrls(); }

void Application::ClearOpenedUrls() { Current().urlOpener.ClearOpenedUrls(); }

// Waits without the environment's mutex, so profile reads in other threads can go on meanwhile.
void Application::WaitForUrlOpeners() { Current().urlOpener.WaitForChildren(); }

}  // namespace Platform::App
