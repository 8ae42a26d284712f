/*
 * Converts platform kinds to and from their names by searching one small table in either
 * direction, so both conversions agree on the spelling.
 */
#include "Platform/App/RuntimePlatform.h"

#include <array>
#include <utility>

namespace Platform::App {
namespace {

constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 6> Names{{
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::tvOS, "tvOS"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
}};

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
    for (const auto& [member, name] : Names) {
        if (member == platform) return name;
    }
    // Reached for a value missing from the table. "Unknown" is not an entry itself, so
    // ParseRuntimePlatform does not accept it back.
    return "Unknown";
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text) {
    for (const auto& [member, name] : Names) {
        if (name == text) return member;
    }
    return std::nullopt;
}

}  // namespace Platform::App
