#pragma once
// The platform kind the application reports. This build serves Android, so
// Android is the default of every device profile.

#include <optional>
#include <string_view>

namespace Platform::App {

enum class RuntimePlatform {
    Android = 0,
    IPhonePlayer = 1,
    tvOS = 2,
    LinuxPlayer = 3,
    WindowsPlayer = 4,
    OSXPlayer = 5,
};

// The member's name, as written in device profiles.
std::string_view RuntimePlatformName(RuntimePlatform platform);

// The member named exactly by text; std::nullopt for any other text.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text);

}  // namespace Platform::App
