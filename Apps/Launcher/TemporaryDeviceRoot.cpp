#include "Apps/Launcher/TemporaryDeviceRoot.h"

#include <system_error>

#include "Platform/App/DeviceProfile.h"

namespace LauncherApp {

namespace fs = std::filesystem;

TemporaryDeviceRoot::TemporaryDeviceRoot()
    : path_(Platform::App::DeviceProfile::Defaults().persistentDataPath.parent_path()),
      existedBefore_(fs::exists(path_)) {}

TemporaryDeviceRoot::~TemporaryDeviceRoot() {
    if (existedBefore_) return;
    std::error_code ignored;  // a folder that cannot be removed must not end the run with an exception
    fs::remove_all(path_, ignored);
}

bool TemporaryDeviceRoot::Holds(const fs::path& file) const {
    const fs::path relative = fs::absolute(file).lexically_normal().lexically_relative(path_);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace LauncherApp
