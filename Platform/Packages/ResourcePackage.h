#pragma once
// One named resource package: initialised in editor simulation (its source tree
// as it is), offline (the built-in folder only) or host mode (the built-in
// folder plus a download cache filled from a CDN). Made by PackageManager.
//
// Everything runs on the main thread; operations complete through the
// main-thread queue (at the start of a later engine step).
//
// - InitializeAsync: asked again while one is in flight, it joins that one; after
//   a failure it can be tried again; after a success it logs a warning and
//   changes nothing. Host mode locks the cache folder for the package's life (a
//   second process on it fails here, naming the folder), removes temporary files
//   a killed download left in the cache, then adopts the cached manifest (if its
//   signature still verifies and it fits the checks below) or else the built-in one.
// - RequestPackageVersionAsync: host mode GETs "<Package>.version" (main address,
//   then fallback), with "?t=<ms since the epoch>" when asked; offline mode gives
//   the built-in version and editor simulation "Simulate", without any request.
// - UpdatePackageManifestAsync: one at a time per package, in the order asked.
//   Host mode adopts a version from the cache or the built-in folder when they
//   hold it, else fetches its .hash, .sig and .manifest, and adopts it only when
//   the hash matches, the Ed25519 signature verifies with the configured key,
//   every name in it is well-formed, it names the address folder the package is
//   fetched from, and its publish sequence is no lower than the highest the cache
//   adopted from that folder ("<Package>.sequence", one entry per folder: a folder
//   never adopted from takes any sequence); it is then written to the cache
//   atomically.
//   A failure to write it is told apart (ErrorKind Storage) from the rest.
// - Downloaders hold what the adopted manifest lists and neither the cache nor
//   the built-in folder holds (by name and size).
// - Loads look the location up in the adopted manifest and read the bundle from
//   the cache or the built-in folder, checking its size and SHA-256; a damaged
//   cached bundle is removed so the next downloader fetches it again, and the
//   handle says it was damaged (IsDamaged).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Engine/AsyncOperation.h"
#include "Platform/Engine/LoadSceneMode.h"
#include "Platform/Packages/InitializationOperation.h"
#include "Platform/Packages/InitializeParameters.h"
#include "Platform/Packages/RawFileHandle.h"
#include "Platform/Packages/RequestPackageVersionOperation.h"
#include "Platform/Packages/ResourceDownloaderOperation.h"
#include "Platform/Packages/ResourcePlayMode.h"
#include "Platform/Packages/SceneLoadOperation.h"
#include "Platform/Packages/SceneLoadOptions.h"
#include "Platform/Packages/UpdatePackageManifestOperation.h"

namespace Platform::Packages {

class ResourcePackage {
public:
    // The version editor simulation reports.
    static constexpr const char* SimulatedVersion = "Simulate";

    ~ResourcePackage();
    ResourcePackage(const ResourcePackage&) = delete;
    ResourcePackage& operator=(const ResourcePackage&) = delete;

    const std::string& Name() const;
    // None, Running, Succeeded or Failed.
    Engine::OperationStatus InitializeStatus() const;
    // The mode of the last successful initialisation.
    std::optional<ResourcePlayMode> PlayMode() const;

    std::shared_ptr<InitializationOperation> InitializeAsync(InitializeParameters parameters);
    std::shared_ptr<RequestPackageVersionOperation> RequestPackageVersionAsync(bool appendTimeTicks = true,
                                                                               int timeoutSeconds = 60);
    std::shared_ptr<UpdatePackageManifestOperation> UpdatePackageManifestAsync(const std::string& packageVersion,
                                                                               int timeoutSeconds = 60);
    // The adopted manifest's version; "" before any.
    std::string GetPackageVersion() const;

    // Everything the package lacks.
    std::shared_ptr<ResourceDownloaderOperation> CreateResourceDownloader(int concurrency, int retries);
    // The bundles holding these locations that the package lacks. A location the
    // manifest does not know is skipped with a warning. Bundles have no
    // dependencies in this format, so `recursive` adds nothing.
    std::shared_ptr<ResourceDownloaderOperation> CreateBundleDownloader(const std::vector<std::string>& locations,
                                                                        bool recursive, int concurrency, int retries);

    // Whether the adopted manifest (or the simulated tree) has this location.
    bool CheckLocationValid(const std::string& location) const;
    RawFileHandle LoadRawFileSync(const std::string& location);
    // Raw-file handles holding bytes right now.
    int OpenHandleCount() const;

    // Loads a JSON scene asset through the engine's SceneManager; onCompleted gets
    // success or the last error text.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& location, Engine::LoadSceneMode mode,
                                                       SceneLoadOptions options,
                                                       std::function<void(const SceneLoadResult&)> onCompleted);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& location, Engine::LoadSceneMode mode,
                                                       std::function<void(const SceneLoadResult&)> onCompleted) {
        return LoadSceneAsync(location, mode, SceneLoadOptions{}, std::move(onCompleted));
    }

private:
    friend class PackageManager;
    explicit ResourcePackage(std::string name);

    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace Platform::Packages
