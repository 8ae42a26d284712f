#pragma once
// Where a package initialised in host mode fetches each of its files: the
// application answers with a main and a fallback address per file name. The
// package asks for both addresses of every file it fetches; the downloader
// alternates between them on retries (main, fallback, main, ...).

#include <string>

namespace Platform::Packages {

class IRemoteServices {
public:
    virtual ~IRemoteServices() = default;
    virtual std::string GetRemoteMainURL(const std::string& fileName) = 0;
    virtual std::string GetRemoteFallbackURL(const std::string& fileName) = 0;
};

}  // namespace Platform::Packages
