#pragma once
// The folder under the system's temporary folder that a default device profile
// puts its folders in (DeviceProfile::Defaults: <temp>/GameRuntime-<pid>). A
// profile that names no folders of its own lands there; this removes the folder
// when the run ends, if the run made it, so no run leaves one behind.

#include <filesystem>

namespace LauncherApp {

class TemporaryDeviceRoot {
public:
    TemporaryDeviceRoot();
    ~TemporaryDeviceRoot();
    TemporaryDeviceRoot(const TemporaryDeviceRoot&) = delete;
    TemporaryDeviceRoot& operator=(const TemporaryDeviceRoot&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Holds(const std::filesystem::path& file) const;

private:
    std::filesystem::path path_;
    bool existedBefore_;
};

}  // namespace LauncherApp
