#pragma once
// How a resource package finds its files: straight from the source tree, from
// the built-in folder only, from the built-in folder plus a CDN-backed cache, ...

#include <string_view>

namespace Platform::Packages {

enum class ResourcePlayMode {
    EditorSimulateMode = 0,
    OfflinePlayMode = 1,
    HostPlayMode = 2,
    WebPlayMode = 3,
    CustomPlayMode = 4,
};

// The member's own name ("HostPlayMode"); "Unknown" for a value outside the enum.
constexpr std::string_view ResourcePlayModeName(ResourcePlayMode mode) {
    switch (mode) {
        case ResourcePlayMode::EditorSimulateMode: return "EditorSimulateMode";
        case ResourcePlayMode::OfflinePlayMode: return "OfflinePlayMode";
        case ResourcePlayMode::HostPlayMode: return "HostPlayMode";
        case ResourcePlayMode::WebPlayMode: return "WebPlayMode";
        case ResourcePlayMode::CustomPlayMode: return "CustomPlayMode";
    }
    return "Unknown";
}

}  // namespace Platform::Packages
