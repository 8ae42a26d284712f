// The package check (initialisation for the play mode, then the remote version)
// and the manifest update of one package, and the CDN addresses the package
// manager asks for each file of a package initialised in host mode.

#include <exception>
#include <stdexcept>
#include <string>

#include "Platform/App/Application.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/NextFrame.h"
#include "Platform/Packages/EditorSimulateBuild.h"
#include "Platform/Packages/ResourcePackage.h"
#include "Platform/Storage/SaveFileStore.h"
#include "Scripts/Base/BuildSettings.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/HotfixReachability.h"

using Platform::App::Application;
using Platform::App::RuntimePlatform;
using Platform::Engine::Log;
using Platform::Engine::Routine;
using Platform::Packages::InitializationOperation;
using Platform::Packages::IRemoteServices;
using Platform::Packages::ResourcePackage;
using Platform::Packages::ResourcePlayMode;

namespace {

constexpr const char* BasePackageName = "BasePackage";
constexpr const char* HotfixFailKey = "HotfixFail";
constexpr int PackageRequestTimeoutSeconds = 60;

// The publisher's key that host mode checks remote manifests against. A key that
// cannot serve is refused here, in the build settings' own words.
std::string ManifestPublicKey() {
    const auto settings = BuildSettings::Load();
    if (!settings) throw std::runtime_error("[HotfixUpdateMgr] the build settings asset \"BuildSettings\" is missing");
    if (const auto problem = settings->PackagePublicKeyProblem())
        throw std::runtime_error("[HotfixUpdateMgr] " + *problem);
    return *settings->packagePublicKey;
}

// Records the network kind of a failed version request (1 = none, 2 = carrier,
// 3 = local-area network). A store failure is logged: the retry dialog matters more.
void SaveHotfixFail() {
    try {
        const int reachability = static_cast<int>(MonitoredReachability());
        Platform::Storage::SaveFileStore::Default().SaveInt(HotfixFailKey, reachability + 1);
    } catch (const std::exception& error) {
        Log::Error(std::string("[HotfixUpdateMgr] 保存 HotfixFail 失败: ") + error.what());
    }
}

// Starts the package's initialisation for the play mode. Web and custom play
// modes have none of their own: they are refused with a clear text, so the user
// gets the retry dialog instead of a chain that never ends.
std::shared_ptr<InitializationOperation> BeginInitialization(ResourcePackage& package, ResourcePlayMode mode,
                                                             std::shared_ptr<IRemoteServices> remote) {
    switch (mode) {
        case ResourcePlayMode::EditorSimulateMode:
            return package.InitializeAsync(
                Platform::Packages::EditorSimulateParameters{Platform::Packages::EditorSimulateBuild::SimulateBuild(package.Name())});
        case ResourcePlayMode::OfflinePlayMode:
            return package.InitializeAsync(Platform::Packages::OfflineParameters{});
        case ResourcePlayMode::HostPlayMode: {
            Platform::Packages::HostParameters parameters;
            parameters.useBuiltin = package.Name() == BasePackageName;
            parameters.remote = std::move(remote);
            parameters.manifestPublicKeyHex = ManifestPublicKey();
            return package.InitializeAsync(std::move(parameters));
        }
        default:
            throw std::runtime_error("[HotfixUpdateMgr] 资源包(" + package.Name() + ") 无法初始化: 运行模式 " +
                                     std::string(Platform::Packages::ResourcePlayModeName(mode)) +
                                     " 没有资源包初始化方式");
    }
}

}  // namespace

HotfixUpdateMgr::RemoteServices::RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
    : _defaultHostServer(std::move(defaultHostServer)), _fallbackHostServer(std::move(fallbackHostServer)) {}

std::string HotfixUpdateMgr::RemoteServices::GetRemoteMainURL(const std::string& fileName) {
    return _defaultHostServer + "/" + fileName;
}

std::string HotfixUpdateMgr::RemoteServices::GetRemoteFallbackURL(const std::string& fileName) {
    return _fallbackHostServer + "/" + fileName;
}

std::string HotfixUpdateMgr::GetHostServerURL(bool isBasePackage, bool useBackup) {
    std::string platformFolder;
    switch (Application::platform()) {
        case RuntimePlatform::Android: platformFolder = "Android"; break;
        case RuntimePlatform::IPhonePlayer: platformFolder = "iOS"; break;
        default: break;
    }
    if (isWhiteList) platformFolder += "Pre";
    const std::string& host = useBackup ? cdnBackupAddress : cdnAddress;
    if (isBasePackage) return host + "/" + Application::version() + "/" + platformFolder;
    return host + "/Music/" + platformFolder;
}

Routine HotfixUpdateMgr::StartResroucesCheck(std::shared_ptr<ResourcePackage> package) {
    if (package->InitializeStatus() != Platform::Engine::OperationStatus::Succeeded) {
        std::shared_ptr<IRemoteServices> remote;
        if (PlayMode == ResourcePlayMode::HostPlayMode) {
            const bool isBase = package->Name() == BasePackageName;
            const std::string main = GetHostServerURL(isBase, false);
            const std::string backup = GetHostServerURL(isBase, true);
            Log::Info("[HotfixUpdateMgr] 资源包(" + package->Name() + ") 主CDN: " + main);
            Log::Info("[HotfixUpdateMgr] 资源包(" + package->Name() + ") 备CDN: " + backup);
            remote = std::make_shared<RemoteServices>(main, backup);
        }
        std::shared_ptr<InitializationOperation> initialization;
        std::string refusal;
        try {
            initialization = BeginInitialization(*package, PlayMode, std::move(remote));
        } catch (const std::exception& error) {
            refusal = error.what();
        }
        if (initialization) {
            co_await initialization;
            if (!initialization->Succeeded()) refusal = initialization->Error();
        } else {
            // Reported from a later frame, like a failed initialisation, so the
            // dialog finds the driver waiting and stops it there.
            co_await Platform::Engine::NextFrame{};
        }
        if (!initialization || !initialization->Succeeded()) {
            Log::Error(refusal);
            if (auto* window = Window()) window->ShowRetry();
            co_return;
        }
    }

    auto versionRequest = package->RequestPackageVersionAsync(true, PackageRequestTimeoutSeconds);
    co_await versionRequest;
    if (versionRequest->Succeeded()) {
        const std::string version = versionRequest->PackageVersion();
        Log::Info("Request package Version : " + version);
        StartRoutine(UpdatePackageManifest(package, version));
        co_return;
    }
    SaveHotfixFail();
    Log::Error(versionRequest->Error());
    if (auto* window = Window()) window->ShowRetry();
}

Routine HotfixUpdateMgr::UpdatePackageManifest(std::shared_ptr<ResourcePackage> package, std::string packageVersion) {
    auto update = package->UpdatePackageManifestAsync(packageVersion, PackageRequestTimeoutSeconds);
    co_await update;
    if (!update->Succeeded()) {
        Log::Error(update->Error());
        if (auto* window = Window()) window->ShowRetry();
        co_return;
    }
    Log::Info("Update package Version : " + packageVersion);
    if (package == basePackage) {
        if (auto* window = Window()) window->SetVersionText(GetVersionStr());
        StartRoutine(CheckDownload(package));
    } else if (package == hotfixPackage) {
        _hotfixReadyForReviewer = true;
        if (isAuditor) StartRoutine(AuditorDownload());
    }
}
