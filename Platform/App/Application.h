#pragma once
// The application environment, process-wide: a static facade over the current
// device profile (DeviceProfile::Defaults() until SetProfile is called), plus
// the internet reachability and the opening of web addresses.
// Safe to call from any thread; the accessors return copies.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/App/DeviceProfile.h"
#include "Platform/App/NetworkReachability.h"
#include "Platform/App/RuntimePlatform.h"

namespace Platform::App {

class Application {
public:
    static void SetProfile(DeviceProfile profile);
    // Back to DeviceProfile::Defaults() (tests).
    static void ResetProfile();
    static DeviceProfile Profile();

    static std::filesystem::path persistentDataPath();
    static std::filesystem::path streamingAssetsPath();
    static std::filesystem::path temporaryCachePath();
    static std::filesystem::path resourcesPath();
    static std::string productName();
    static std::string version();
    static RuntimePlatform platform();
    static std::string deviceUniqueIdentifier();
    static int screenWidth();
    static int screenHeight();
    static char decimalSeparator();

    // The profile's fixed value, or for "auto" a fresh read of the network
    // interfaces under NetworkInterfacesRoot().
    static NetworkReachability internetReachability();
    // Where "auto" reads the interfaces (tests point this at a fake tree).
    static void SetNetworkInterfacesRoot(std::filesystem::path root);
    static std::filesystem::path NetworkInterfacesRoot();

    // Opens an http(s) address with the opener program (see UrlOpener).
    // Returns false, with a warning line, for any other address.
    static bool OpenURL(std::string_view url);
    // std::nullopt (the default) only records; the launcher sets UrlOpener::DesktopOpener.
    static void SetUrlOpenerProgram(std::optional<std::string> program);
    static std::vector<std::string> OpenedUrls();
    static void ClearOpenedUrls();
    static void WaitForUrlOpeners();
};

}  // namespace Platform::App
