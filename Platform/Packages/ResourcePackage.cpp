// ResourcePackage's public operations, which hand their work to the Impl (its
// state and the files that do each job are listed in
// Detail/ResourcePackageImpl.h), and the plumbing every concern shares.
// Operations that complete later are queued to the main thread, so none
// completes inside the call that started it.

#include "Platform/Packages/ResourcePackage.h"

#include <set>

#include "Platform/Engine/Log.h"
#include "Platform/Packages/Detail/OperationAccess.h"
#include "Platform/Packages/Detail/ResourcePackageImpl.h"

namespace Platform::Packages {

using Detail::OperationAccess;
using Engine::OperationStatus;

std::string ResourcePackage::Impl::CurrentVersion() const {
    if (mode == ResourcePlayMode::EditorSimulateMode) return SimulatedVersion;
    return manifest ? manifest->Version() : std::string();
}

ResourcePackage::ResourcePackage(std::string name) : impl_(std::make_shared<Impl>(std::move(name))) {}

ResourcePackage::~ResourcePackage() = default;

const std::string& ResourcePackage::Name() const { return impl_->name; }

OperationStatus ResourcePackage::InitializeStatus() const { return impl_->status; }

std::optional<ResourcePlayMode> ResourcePackage::PlayMode() const { return impl_->mode; }

std::shared_ptr<InitializationOperation> ResourcePackage::InitializeAsync(InitializeParameters parameters) {
    auto& impl = *impl_;
    if (impl.status == OperationStatus::Running) return impl.initOp;
    if (impl.status == OperationStatus::Succeeded) {
        Engine::Log::Warning("[ResourcePackage] " + impl.name + " is already initialized; nothing changes");
        auto op = OperationAccess::Make<InitializationOperation>();
        OperationAccess::Succeed(*op);
        return op;
    }
    impl.status = OperationStatus::Running;
    impl.initOp = OperationAccess::Make<InitializationOperation>();
    impl.Later([parameters = std::move(parameters)](Impl& self) { self.RunInitialization(parameters); });
    return impl.initOp;
}

std::shared_ptr<RequestPackageVersionOperation> ResourcePackage::RequestPackageVersionAsync(bool appendTimeTicks,
                                                                                            int timeoutSeconds) {
    auto op = OperationAccess::Make<RequestPackageVersionOperation>();
    impl_->Later([op, appendTimeTicks, timeoutSeconds](Impl& self) {
        self.RequestVersion(op, appendTimeTicks, timeoutSeconds);
    });
    return op;
}

std::shared_ptr<UpdatePackageManifestOperation> ResourcePackage::UpdatePackageManifestAsync(
    const std::string& packageVersion, int timeoutSeconds) {
    auto op = OperationAccess::Make<UpdatePackageManifestOperation>(packageVersion);
    impl_->updates.push_back({op, timeoutSeconds});
    impl_->Later([](Impl& self) { self.StartNextUpdate(); });
    return op;
}

std::string ResourcePackage::GetPackageVersion() const {
    return impl_->status == OperationStatus::Succeeded ? impl_->CurrentVersion() : std::string();
}

std::shared_ptr<ResourceDownloaderOperation> ResourcePackage::CreateResourceDownloader(int concurrency, int retries) {
    auto& impl = *impl_;
    if (impl.status != OperationStatus::Succeeded) return impl.MakeDownloader({}, concurrency, retries, impl.NotInitializedError());
    std::vector<BundleInfo> lacking;
    if (impl.download && impl.manifest) {
        for (const auto& bundle : impl.manifest->Bundles()) {
            if (impl.Lacks(bundle)) lacking.push_back(bundle);
        }
    }
    return impl.MakeDownloader(std::move(lacking), concurrency, retries, {});
}

std::shared_ptr<ResourceDownloaderOperation> ResourcePackage::CreateBundleDownloader(
    const std::vector<std::string>& locations, bool /*recursive*/, int concurrency, int retries) {
    auto& impl = *impl_;
    if (impl.status != OperationStatus::Succeeded) return impl.MakeDownloader({}, concurrency, retries, impl.NotInitializedError());
    std::vector<BundleInfo> lacking;
    std::set<std::string> seen;
    for (const auto& location : locations) {
        if (!CheckLocationValid(location)) {
            Engine::Log::Warning("[ResourcePackage] " + impl.name + ": no asset \"" + location + "\" to download");
            continue;
        }
        if (!impl.download) continue;
        const BundleInfo* bundle = impl.manifest->FindBundleForAsset(location);
        if (seen.insert(bundle->fileName).second && impl.Lacks(*bundle)) lacking.push_back(*bundle);
    }
    return impl.MakeDownloader(std::move(lacking), concurrency, retries, {});
}

bool ResourcePackage::CheckLocationValid(const std::string& location) const {
    if (impl_->status != OperationStatus::Succeeded) return false;
    if (impl_->mode == ResourcePlayMode::EditorSimulateMode) return impl_->editorFiles.contains(location);
    return impl_->manifest && impl_->manifest->FindBundleForAsset(location) != nullptr;
}

RawFileHandle ResourcePackage::LoadRawFileSync(const std::string& location) { return impl_->Load(location); }

int ResourcePackage::OpenHandleCount() const { return *impl_->openHandles; }

std::shared_ptr<SceneLoadOperation> ResourcePackage::LoadSceneAsync(
    const std::string& location, Engine::LoadSceneMode mode, SceneLoadOptions options,
    std::function<void(const SceneLoadResult&)> onCompleted) {
    auto op = OperationAccess::Make<SceneLoadOperation>();
    impl_->Later([op, location, mode, options, onCompleted = std::move(onCompleted)](Impl& self) {
        SceneLoadResult result = self.LoadScene(location, mode, options);
        if (result.success) {
            Engine::Log::Info("[ResourcePackage] " + self.name + ": scene \"" + location + "\" loaded");
        }
        OperationAccess::SetResult(*op, result);
        if (result.success) {
            OperationAccess::Succeed(*op);
        } else {
            OperationAccess::Fail(*op, result.lastError);
        }
        if (onCompleted) onCompleted(result);
    });
    return op;
}

}  // namespace Platform::Packages
