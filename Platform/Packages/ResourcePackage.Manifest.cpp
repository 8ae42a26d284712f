// Manifest updates of one package, one at a time in the order asked, and the
// rules a manifest must meet to be adopted. Rules: a version is adopted from
// the cache or the built-in folder when they hold it, else its hash, signature
// and manifest are fetched and adopted only when the hash matches, the
// signature verifies, it names the address folder the package is fetched from
// and its publish sequence is no lower than the highest adopted from that
// folder; the manifest is stored before the record is raised and the version
// pointed at it, each write atomic, and a failed write is told apart (ErrorKind
// Storage) from a refusal.

#include "Platform/Engine/Log.h"
#include "Platform/Packages/Detail/OperationAccess.h"
#include "Platform/Packages/Detail/ResourcePackageImpl.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFileNames.h"
#include "Platform/Packages/SignedManifest.h"

namespace Platform::Packages {

namespace fs = std::filesystem;
using Detail::OperationAccess;
using Engine::OperationStatus;

void ResourcePackage::Impl::RequirePublishedHere(const PackageManifest& candidate) const {
    if (!addressFolder || candidate.IsPublishedUnder(*addressFolder)) return;
    std::string named;
    for (const auto& folder : candidate.Folders()) named += (named.empty() ? "\"" : ", \"") + folder + "\"";
    throw ManifestError("manifest of " + name + " " + candidate.Version() + " is published for " +
                        (named.empty() ? std::string("no folder") : named) + ", not for \"" + *addressFolder +
                        "\"");
}

void ResourcePackage::Impl::RequireNoRollback(const PackageManifest& candidate) const {
    if (!download) return;
    const std::string folder = SequenceFolder();
    const auto highest = adopted.For(folder);
    if (highest && candidate.Sequence() < *highest) {
        throw ManifestError("manifest of " + name + " " + candidate.Version() + " has publish sequence " +
                            std::to_string(candidate.Sequence()) + ", older than the adopted " +
                            std::to_string(*highest) + (folder.empty() ? "" : " from \"" + folder + "\"") +
                            "; refusing to roll back");
    }
}

// Written whole and atomically, so a crash leaves the old record or the new one.
void ResourcePackage::Impl::RecordAdopted(const PackageManifest& manifestAdopted) {
    auto raised = adopted;
    if (!raised.Raise(SequenceFolder(), manifestAdopted.Sequence()) && !raised.NeedsRewrite()) return;
    download->cache.WriteSequenceRecord(raised.ToText());
    raised.MarkWritten();
    adopted = std::move(raised);
}

void ResourcePackage::Impl::StartNextUpdate() {
    while (!updating && !updates.empty()) {
        PendingUpdate next = std::move(updates.front());
        updates.pop_front();
        RunUpdate(next);
    }
}

void ResourcePackage::Impl::FinishUpdate(const std::shared_ptr<UpdatePackageManifestOperation>& op,
                                         std::optional<std::string> error) {
    if (error) {
        OperationAccess::Fail(*op, *error);
    } else {
        Engine::Log::Info("[ResourcePackage] " + name + ": manifest version " + op->PackageVersion() + " adopted");
        OperationAccess::Succeed(*op);
    }
}

void ResourcePackage::Impl::RunUpdate(const PendingUpdate& pending) {
    try {
        TryUpdate(pending);
    } catch (const std::exception& error) {
        updating = false;
        FinishUpdate(pending.op, name + " manifest update failed: " + error.what());
    }
}

void ResourcePackage::Impl::TryUpdate(const PendingUpdate& pending) {
    const auto& op = pending.op;
    const std::string& version = op->PackageVersion();
    if (status != OperationStatus::Succeeded) return FinishUpdate(op, NotInitializedError());
    if (!PackageFileNames::IsValidVersion(version)) {
        return FinishUpdate(op, name + " manifest update refused: invalid package version \"" +
                                    version.substr(0, 80) + "\"");
    }
    if (version == CurrentVersion()) {
        if (mode == ResourcePlayMode::HostPlayMode && manifest) RequireNoRollback(*manifest);
        return FinishUpdate(op, std::nullopt);
    }
    if (mode != ResourcePlayMode::HostPlayMode) {
        return FinishUpdate(op, name + " holds only version \"" + CurrentVersion() + "\" in " +
                                    std::string(ResourcePlayModeName(*mode)) + ", not \"" + version + "\"");
    }
    if (AdoptLocalVersion(version)) return FinishUpdate(op, std::nullopt);
    FetchManifest(pending);
}

// The cache (from an earlier run) or the built-in folder may hold the version already.
bool ResourcePackage::Impl::AdoptLocalVersion(const std::string& version) {
    if (download->cache.HasManifest(version)) {
        try {
            auto cached = download->cache.ReadManifest(version, publicKey).manifest;
            RequirePublishedHere(cached);
            RequireNoRollback(cached);
            RecordAdopted(cached);
            download->cache.WriteVersion(version);
            manifest = std::move(cached);
            return true;
        } catch (const PackageError& error) {
            Engine::Log::Warning("[ResourcePackage] " + name + ": cached manifest " + version +
                                 " refused, fetching it again: " + error.what());
        }
    }
    if (builtin && builtin->ReadVersion() == version) {
        auto shipped = builtin->ReadManifest(version, std::nullopt).manifest;
        RequireNoRollback(shipped);
        RecordAdopted(shipped);
        manifest = std::move(shipped);
        // The next start then adopts the built-in manifest too.
        std::error_code ec;
        fs::remove(download->cache.Root() / PackageFileNames::VersionFile(name), ec);
        return true;
    }
    return false;
}

void ResourcePackage::Impl::FetchManifest(const PendingUpdate& pending) {
    updating = true;
    auto op = pending.op;
    const std::string version = op->PackageVersion();
    auto parts = std::make_shared<ManifestParts>();
    auto collect = [op, parts](std::optional<std::string> ManifestParts::*slot) {
        return [op, parts, slot](Impl& self, std::optional<std::string> body, std::string error) {
            (*parts).*slot = std::move(body);
            if (!error.empty()) parts->errors += (parts->errors.empty() ? "" : "; ") + error;
            if (--parts->pending == 0) self.CompleteManifestFetch(op, *parts);
        };
    };
    StartTextFetch(PackageFileNames::HashFile(name, version), false, pending.timeoutSeconds,
                   PackageFolder::MaxSideFileBytes, collect(&ManifestParts::hash));
    StartTextFetch(PackageFileNames::SignatureFile(name, version), false, pending.timeoutSeconds,
                   PackageFolder::MaxSideFileBytes, collect(&ManifestParts::signature));
    StartTextFetch(PackageFileNames::ManifestFile(name, version), false, pending.timeoutSeconds,
                   PackageFolder::MaxManifestFileBytes, collect(&ManifestParts::bytes));
}

void ResourcePackage::Impl::CompleteManifestFetch(const std::shared_ptr<UpdatePackageManifestOperation>& op,
                                                  ManifestParts& parts) {
    const std::string& version = op->PackageVersion();
    std::optional<std::string> error;
    bool storage = false;
    if (!parts.bytes || !parts.hash || !parts.signature) {
        error = name + " manifest " + version + " could not be fetched: " + parts.errors;
    } else {
        std::optional<SignedManifest> accepted;
        try {
            accepted = SignedManifest::Accept(name, version, std::move(*parts.bytes), std::move(*parts.hash),
                                              std::move(*parts.signature), publicKey);
            RequirePublishedHere(accepted->manifest);
            RequireNoRollback(accepted->manifest);
        } catch (const std::exception& refused) {
            error = name + " manifest " + version + " refused: " + refused.what();
        }
        if (!error) {
            try {
                download->cache.WriteManifest(version, accepted->bytes, accepted->hashText,
                                              accepted->signatureText);
                RecordAdopted(accepted->manifest);
                download->cache.WriteVersion(version);
                manifest = std::move(accepted->manifest);
            } catch (const std::exception& unwritten) {
                error = name + " manifest " + version + " could not be stored: " + unwritten.what();
                storage = true;
            }
        }
    }
    if (error) {
        // Reported through the operation only: its caller logs it (once).
        OperationAccess::SetErrorKind(*op, storage ? DownloadErrorKind::Storage : DownloadErrorKind::Network);
    }
    updating = false;
    FinishUpdate(op, error);
    StartNextUpdate();
}

}  // namespace Platform::Packages
