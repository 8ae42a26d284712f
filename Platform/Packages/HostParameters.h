#pragma once
// Host mode: the built-in folder (optional) plus a download cache filled from
// the addresses that `remote` gives. A remote manifest is adopted only with a
// valid Ed25519 signature by manifestPublicKeyHex.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Packages/IRemoteServices.h"

namespace Platform::Packages {

struct HostParameters {
    bool useBuiltin = true;
    std::shared_ptr<IRemoteServices> remote;
    std::string manifestPublicKeyHex;  // 64 hex digits
    // Default: "<streamingAssets>/Packages/<package name>".
    std::optional<std::filesystem::path> builtinFolder;
    // Default: "<persistentData>/PackageCache/<package name>".
    std::optional<std::filesystem::path> cacheFolder;
};

}  // namespace Platform::Packages
