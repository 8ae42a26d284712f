#pragma once
// Host mode: the built-in folder (optional) plus a download cache filled from
// the addresses that `remote` gives. A remote manifest is adopted only with a
// valid Ed25519 signature by manifestPublicKeyHex, published for addressFolder,
// and with a publish sequence no lower than the highest the cache adopted from
// addressFolder (kept in the cache as "<Package>.sequence", per folder).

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
    // The CDN folder `remote` addresses, e.g. "1.2.0/Android". When set, a remote
    // or cached manifest that does not name it among its folders is refused, so
    // another channel's or app version's signed packages cannot be served.
    std::optional<std::string> addressFolder;
};

}  // namespace Platform::Packages
