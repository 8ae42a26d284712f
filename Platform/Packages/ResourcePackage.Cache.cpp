// The download cache of a host-mode package: the clean-up of what a killed
// process left, which cached manifest a start adopts, the adopted-sequence
// record read once at the start, and which bundles neither the cache nor the
// built-in folder holds. Rules: the cache is locked by the package for its
// life (FolderLock), so no other process writes it while it is read here; a
// cached manifest is adopted only when its signature still verifies and it
// meets the same rules as a fetched one; a damaged record counts as none.

#include <system_error>

#include "Platform/Engine/Log.h"
#include "Platform/Packages/Detail/ResourcePackageImpl.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFileNames.h"
#include "Platform/Packages/ResourceDownloaderOperation.h"
#include "Platform/Storage/AtomicFile.h"

namespace Platform::Packages {

namespace fs = std::filesystem;

// A killed download leaves its temporary file behind, a killed manifest write
// its temporary file beside the target; neither is ever resumed.
void ResourcePackage::Impl::RemoveStaleTemporaryFiles(const fs::path& cacheRoot, const fs::path& temp) {
    std::error_code ec;
    std::uintmax_t removed = 0;
    if (fs::exists(temp, ec)) {
        const auto count = fs::remove_all(temp, ec);
        // A read-only cache can still serve what it holds; only downloads will fail.
        if (ec) {
            Engine::Log::Warning("[ResourcePackage] " + name + ": cannot clean " + temp.string() + ": " +
                                 ec.message());
        } else {
            removed += count - 1;
        }
    }
    for (const auto& entry : fs::directory_iterator(cacheRoot, ec)) {
        if (Storage::AtomicFile::IsTemporaryName(entry.path().filename().string()) &&
            fs::remove(entry.path(), ec)) {
            ++removed;
        }
    }
    if (removed > 0) {
        Engine::Log::Info("[ResourcePackage] " + name + ": removed " + std::to_string(removed) +
                          " stale temporary file(s) from the cache");
    }
}

// The manifest the cache adopted last, if its signature still verifies.
std::optional<PackageManifest> ResourcePackage::Impl::ReadCachedManifest() {
    try {
        const auto version = download->cache.ReadVersion();
        if (!version) return std::nullopt;
        return download->cache.ReadManifest(*version, publicKey).manifest;
    } catch (const PackageError& error) {
        Engine::Log::Warning("[ResourcePackage] " + name + ": cached manifest refused: " + error.what());
        return std::nullopt;
    }
}

bool ResourcePackage::Impl::FitsHere(const PackageManifest& cached) const {
    try {
        RequirePublishedHere(cached);
        RequireNoRollback(cached);
        return true;
    } catch (const PackageError& error) {
        Engine::Log::Warning("[ResourcePackage] " + name + ": cached manifest refused: " + error.what());
        return false;
    }
}

// A damaged record counts as none (it is written again at the next adoption).
Detail::AdoptedSequences ResourcePackage::Impl::ReadAdoptedSequences(std::vector<std::string> legacyFolders) const {
    if (!addressFolder) legacyFolders.emplace_back();
    std::optional<std::string> text;
    try {
        text = download->cache.ReadSequenceRecord();
    } catch (const PackageError& error) {
        Engine::Log::Warning("[ResourcePackage] " + name + ": " + error.what());
    }
    if (!text) return {};
    auto record = Detail::AdoptedSequences::Parse(*text, legacyFolders);
    for (const auto& damage : record.Damage()) {
        Engine::Log::Warning("[ResourcePackage] " + name + ": " +
                             (download->cache.Root() / PackageFileNames::SequenceFile(name)).string() + " " +
                             damage);
    }
    return record;
}

bool ResourcePackage::Impl::Lacks(const BundleInfo& bundle) const {
    return !download->cache.HoldsBundle(bundle) && !(builtin && builtin->HoldsBundle(bundle));
}

std::shared_ptr<ResourceDownloaderOperation> ResourcePackage::Impl::MakeDownloader(std::vector<BundleInfo> bundles,
                                                                                  int concurrency, int retries,
                                                                                  std::string setupError) {
    return std::shared_ptr<ResourceDownloaderOperation>(new ResourceDownloaderOperation(
        download, std::move(bundles), concurrency, retries, std::move(setupError)));
}

}  // namespace Platform::Packages
