#pragma once
// Offline: the package serves its built-in folder only and never touches the
// network.

#include <filesystem>
#include <optional>

namespace Platform::Packages {

struct OfflineParameters {
    // Default: "<streamingAssets>/Packages/<package name>".
    std::optional<std::filesystem::path> builtinFolder;
};

}  // namespace Platform::Packages
