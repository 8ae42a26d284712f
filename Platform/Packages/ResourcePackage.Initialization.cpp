// Initialisation of a package in one of three play modes: editor simulation
// (the source tree as it is), offline (the built-in folder only) and host mode
// (the built-in folder plus a download cache, with the CDN's addresses and the
// publisher's key). Rules: every field is reset first and again on failure, so
// a failed initialisation leaves nothing behind and can be tried again; host
// mode locks the cache before it cleans it, and adopts the cached manifest only
// when it still fits (ResourcePackage.Cache.cpp), else the built-in one.

#include <system_error>
#include <variant>

#include "Platform/App/Application.h"
#include "Platform/Engine/Log.h"
#include "Platform/Packages/AssetSourceTree.h"
#include "Platform/Packages/Detail/OperationAccess.h"
#include "Platform/Packages/Detail/ResourcePackageImpl.h"
#include "Platform/Packages/ManifestSignature.h"
#include "Platform/Packages/PackageError.h"

namespace Platform::Packages {

namespace fs = std::filesystem;
using Detail::OperationAccess;
using Engine::OperationStatus;

namespace {

constexpr const char* PartialFolderName = ".partial";

}  // namespace

void ResourcePackage::Impl::RunInitialization(const InitializeParameters& parameters) {
    ResetContent();
    try {
        std::visit([this](const auto& p) { Initialize(p); }, parameters);
    } catch (const std::exception& error) {
        ResetContent();
        status = OperationStatus::Failed;
        Engine::Log::Error("[ResourcePackage] " + name + " initialization failed: " + error.what());
        OperationAccess::Fail(*initOp, name + " initialization failed: " + error.what());
        return;
    }
    status = OperationStatus::Succeeded;
    Engine::Log::Info("[ResourcePackage] " + name + " initialized (" + std::string(ResourcePlayModeName(*mode)) +
                      ", version " + (CurrentVersion().empty() ? "none" : CurrentVersion()) + ")");
    OperationAccess::Succeed(*initOp);
}

void ResourcePackage::Impl::ResetContent() {
    mode.reset();
    editorFiles.clear();
    builtin.reset();
    publicKey.reset();
    addressFolder.reset();
    download.reset();
    cacheLock.reset();
    manifest.reset();
    adopted = {};
}

void ResourcePackage::Impl::Initialize(const EditorSimulateParameters& parameters) {
    for (auto& file : AssetSourceTree::Scan(parameters.sourceRoot)) {
        editorFiles.emplace(std::move(file.location), std::move(file.file));
    }
    mode = ResourcePlayMode::EditorSimulateMode;
}

void ResourcePackage::Impl::Initialize(const OfflineParameters& parameters) {
    builtin.emplace(parameters.builtinFolder.value_or(DefaultBuiltinFolder()), name);
    const auto version = builtin->ReadVersion();
    if (!version) throw PackageError("no built-in package in " + builtin->Root().string());
    manifest = builtin->ReadManifest(*version, std::nullopt).manifest;
    mode = ResourcePlayMode::OfflinePlayMode;
}

void ResourcePackage::Impl::Initialize(const HostParameters& parameters) {
    if (!parameters.remote) throw PackageError("host mode needs remote services");
    publicKey = ManifestSignature::PublicKeyFromHex(parameters.manifestPublicKeyHex);
    addressFolder = parameters.addressFolder;
    if (parameters.useBuiltin) builtin.emplace(parameters.builtinFolder.value_or(DefaultBuiltinFolder()), name);
    const fs::path cacheRoot =
        parameters.cacheFolder.value_or(App::Application::persistentDataPath() / "PackageCache" / name);
    fs::create_directories(cacheRoot);
    // Before the clean-up below: another running copy's files in flight are not stale.
    cacheLock = Storage::FolderLock::Acquire(cacheRoot);
    const fs::path temp = cacheRoot / PartialFolderName;
    RemoveStaleTemporaryFiles(cacheRoot, temp);
    download = std::make_shared<Detail::DownloadContext>(PackageFolder(cacheRoot, name), temp, parameters.remote);
    auto cached = ReadCachedManifest();
    std::optional<PackageManifest> shipped;
    if (!cached) shipped = BuiltinManifest();
    // An earlier release's single-number record was written beside the manifest it adopted.
    const PackageManifest* adoptedBefore = cached ? &*cached : shipped ? &*shipped : nullptr;
    adopted = ReadAdoptedSequences(adoptedBefore ? adoptedBefore->Folders() : std::vector<std::string>{});
    if (cached && !FitsHere(*cached)) {
        cached.reset();
        shipped = BuiltinManifest();
    }
    manifest = cached ? std::move(cached) : std::move(shipped);
    mode = ResourcePlayMode::HostPlayMode;
}

fs::path ResourcePackage::Impl::DefaultBuiltinFolder() const {
    return App::Application::streamingAssetsPath() / "Packages" / name;
}

std::optional<PackageManifest> ResourcePackage::Impl::BuiltinManifest() {
    if (!builtin) return std::nullopt;
    const auto version = builtin->ReadVersion();
    if (!version) return std::nullopt;
    return builtin->ReadManifest(*version, std::nullopt).manifest;
}

}  // namespace Platform::Packages
