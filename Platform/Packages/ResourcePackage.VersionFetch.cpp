// The package's own requests to the CDN: the remote version text, and the
// small text files (version, manifest, hash, signature) fetched from the main
// address and else the fallback one. Rules: names are checked against their
// patterns before a request is made; a reply is bounded in size and an
// invalid version text is refused, never used; a fetch's callback finds the
// package through a weak reference and drops the fetch once it ran.

#include <chrono>

#include "Platform/Engine/DeviceClock.h"
#include "Platform/Packages/Detail/OperationAccess.h"
#include "Platform/Packages/Detail/ResourcePackageImpl.h"
#include "Platform/Packages/Detail/TrimmedText.h"
#include "Platform/Packages/PackageFileNames.h"

namespace Platform::Packages {

using Detail::OperationAccess;
using Engine::OperationStatus;

namespace {

std::chrono::milliseconds RequestTimeout(int timeoutSeconds) {
    return std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 60);
}

std::string WithTimeTicks(std::string url) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        Engine::DeviceClock::UtcNow().time_since_epoch())
                        .count();
    url += (url.find('?') == std::string::npos ? "?t=" : "&t=") + std::to_string(ms);
    return url;
}

}  // namespace

void ResourcePackage::Impl::StartTextFetch(const std::string& fileName, bool appendTimeTicks, int timeoutSeconds,
                                           std::int64_t maxBytes,
                                           std::function<void(Impl&, std::optional<std::string>, std::string)> done) {
    std::vector<std::string> urls = {download->remote->GetRemoteMainURL(fileName),
                                     download->remote->GetRemoteFallbackURL(fileName)};
    if (appendTimeTicks) {
        for (auto& url : urls) url = WithTimeTicks(std::move(url));
    }
    const auto id = nextFetchId++;
    auto fetch = std::make_unique<Detail::RemoteTextFetch>(
        std::move(urls), RequestTimeout(timeoutSeconds), maxBytes,
        [weak = weak_from_this(), id, done = std::move(done)](std::optional<std::string> body, std::string error) {
            auto self = weak.lock();
            if (!self) return;
            auto finished = std::move(self->fetches[id]);  // destroyed when this callback returns
            self->fetches.erase(id);
            done(*self, std::move(body), std::move(error));
        });
    fetches.emplace(id, std::move(fetch));
}

void ResourcePackage::Impl::RequestVersion(const std::shared_ptr<RequestPackageVersionOperation>& op,
                                           bool appendTimeTicks, int timeoutSeconds) {
    if (status != OperationStatus::Succeeded) {
        OperationAccess::Fail(*op, NotInitializedError());
        return;
    }
    if (mode != ResourcePlayMode::HostPlayMode) {
        const std::string version = CurrentVersion();
        if (version.empty()) {
            OperationAccess::Fail(*op, name + " has no version");
            return;
        }
        OperationAccess::SetVersion(*op, version);
        OperationAccess::Succeed(*op);
        return;
    }
    StartTextFetch(PackageFileNames::VersionFile(name), appendTimeTicks, timeoutSeconds,
                   PackageFolder::MaxVersionFileBytes, [op](Impl& self, std::optional<std::string> body, std::string error) {
                       if (!body) {
                           OperationAccess::Fail(*op, self.name + " version request failed: " + error);
                           return;
                       }
                       std::string version(Detail::TrimmedText(*body));
                       if (!PackageFileNames::IsValidVersion(version)) {
                           OperationAccess::Fail(*op, self.name + " version request answered an invalid version text");
                           return;
                       }
                       OperationAccess::SetVersion(*op, std::move(version));
                       OperationAccess::Succeed(*op);
                   });
}

}  // namespace Platform::Packages
