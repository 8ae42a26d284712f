#pragma once
// The state of one ResourcePackage and the declarations of its work, which is
// spread over one file per concern:
//   ResourcePackage.cpp                 the public operations and the shared plumbing
//   ResourcePackage.Initialization.cpp  initialisation in the three play modes
//   ResourcePackage.Cache.cpp           the download cache: clean-up, what a start adopts, what it lacks
//   ResourcePackage.VersionFetch.cpp    the remote version request and the CDN's small text files
//   ResourcePackage.Manifest.cpp        manifest updates, one at a time, and the adoption rules
//   ResourcePackage.Loading.cpp         raw-file and scene loads
//
// Rules every file keeps: everything runs on the main thread; work that
// completes later comes back through the main-thread queue (Later) or a
// fetch's callback, holding only a weak reference, so a package dropped
// meanwhile is never touched. Initialisation resets every field below it
// first; until it succeeds, every operation refuses with NotInitializedError.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Engine/AsyncOperation.h"
#include "Platform/Engine/MainThreadQueue.h"
#include "Platform/Packages/Detail/AdoptedSequences.h"
#include "Platform/Packages/Detail/DownloadContext.h"
#include "Platform/Packages/Detail/RemoteTextFetch.h"
#include "Platform/Packages/EditorSimulateParameters.h"
#include "Platform/Packages/HostParameters.h"
#include "Platform/Packages/OfflineParameters.h"
#include "Platform/Packages/PackageFolder.h"
#include "Platform/Packages/PackageManifest.h"
#include "Platform/Packages/ResourcePackage.h"
#include "Platform/Storage/FolderLock.h"

namespace Platform::Packages {

struct ResourcePackage::Impl : std::enable_shared_from_this<Impl> {
    struct PendingUpdate {
        std::shared_ptr<UpdatePackageManifestOperation> op;
        int timeoutSeconds = 60;
    };

    explicit Impl(std::string packageName) : name(std::move(packageName)) {}

    std::string name;
    Engine::OperationStatus status = Engine::OperationStatus::None;
    std::shared_ptr<InitializationOperation> initOp;
    std::optional<ResourcePlayMode> mode;

    std::map<std::string, std::filesystem::path> editorFiles;
    std::optional<PackageFolder> builtin;
    std::optional<std::string> publicKey;
    std::optional<std::string> addressFolder;
    std::shared_ptr<Storage::FolderLock> cacheLock;  // held while the package uses its cache
    std::shared_ptr<Detail::DownloadContext> download;
    std::optional<PackageManifest> manifest;
    // Read once at initialisation: the cache lock keeps other processes from writing it.
    Detail::AdoptedSequences adopted;

    std::deque<PendingUpdate> updates;
    bool updating = false;
    std::map<std::uint64_t, std::unique_ptr<Detail::RemoteTextFetch>> fetches;
    std::uint64_t nextFetchId = 0;
    std::shared_ptr<int> openHandles = std::make_shared<int>(0);

    // ---- shared plumbing (ResourcePackage.cpp) ----

    // Runs task on a later main-thread step, unless the package is gone by then.
    template <class Task>
    void Later(Task task) {
        Engine::MainThreadQueue::Post([weak = weak_from_this(), task = std::move(task)]() mutable {
            if (auto self = weak.lock()) task(*self);
        });
    }
    std::string NotInitializedError() const { return "package " + name + " is not initialized"; }
    std::string CurrentVersion() const;

    // ---- initialisation (ResourcePackage.Initialization.cpp) ----

    void RunInitialization(const InitializeParameters& parameters);
    void ResetContent();
    void Initialize(const EditorSimulateParameters& parameters);
    void Initialize(const OfflineParameters& parameters);
    void Initialize(const HostParameters& parameters);
    std::filesystem::path DefaultBuiltinFolder() const;
    std::optional<PackageManifest> BuiltinManifest();

    // ---- the download cache (ResourcePackage.Cache.cpp) ----

    void RemoveStaleTemporaryFiles(const std::filesystem::path& cacheRoot, const std::filesystem::path& temp);
    std::optional<PackageManifest> ReadCachedManifest();
    bool FitsHere(const PackageManifest& cached) const;
    Detail::AdoptedSequences ReadAdoptedSequences(std::vector<std::string> legacyFolders) const;
    bool Lacks(const BundleInfo& bundle) const;
    std::shared_ptr<ResourceDownloaderOperation> MakeDownloader(std::vector<BundleInfo> bundles, int concurrency,
                                                                int retries, std::string setupError);

    // ---- the version request and text fetches (ResourcePackage.VersionFetch.cpp) ----

    void StartTextFetch(const std::string& fileName, bool appendTimeTicks, int timeoutSeconds, std::int64_t maxBytes,
                        std::function<void(Impl&, std::optional<std::string>, std::string)> done);
    void RequestVersion(const std::shared_ptr<RequestPackageVersionOperation>& op, bool appendTimeTicks,
                        int timeoutSeconds);

    // ---- manifest updates and adoption (ResourcePackage.Manifest.cpp) ----

    struct ManifestParts {
        std::optional<std::string> bytes, hash, signature;
        std::string errors;
        int pending = 3;
    };

    void StartNextUpdate();
    void FinishUpdate(const std::shared_ptr<UpdatePackageManifestOperation>& op, std::optional<std::string> error);
    void RunUpdate(const PendingUpdate& pending);
    void TryUpdate(const PendingUpdate& pending);
    bool AdoptLocalVersion(const std::string& version);
    void FetchManifest(const PendingUpdate& pending);
    void CompleteManifestFetch(const std::shared_ptr<UpdatePackageManifestOperation>& op, ManifestParts& parts);
    void RequirePublishedHere(const PackageManifest& candidate) const;
    // The adopted-sequence record's key for what this package is fetched from.
    std::string SequenceFolder() const { return addressFolder.value_or(""); }
    void RequireNoRollback(const PackageManifest& candidate) const;
    void RecordAdopted(const PackageManifest& manifestAdopted);

    // ---- loads (ResourcePackage.Loading.cpp) ----

    RawFileHandle Load(const std::string& location);
    RawFileHandle LoadSimulated(const std::string& location);
    SceneLoadResult LoadScene(const std::string& location, Engine::LoadSceneMode loadMode,
                              const SceneLoadOptions& options);
};

}  // namespace Platform::Packages
