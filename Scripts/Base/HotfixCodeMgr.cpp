/*
 * Reads code files from the base package and passes them to the code loader, support metadata
 * first and the game module last. StartGame sets the package, the platform folder and the handle
 * list that ReadBytesFromPackage depends on, so no read may come before it. Handles gather in the
 * list and are released together at the end.
 */
#include "Scripts/Base/HotfixCodeMgr.h"

#include <stdexcept>

#include "Platform/App/Application.h"
#include "Platform/CodeLoad/CodeLoader.h"
#include "Platform/Packages/PackageManager.h"
#include "Platform/Packages/ResourcePackage.h"
#include "Scripts/Base/PackageFileDamagedError.h"
#include "Scripts/Base/SupportModuleList.h"

using Platform::App::Application;
using Platform::App::RuntimePlatform;
using Platform::CodeLoad::CodeLoader;
using Platform::CodeLoad::HomologousImageMode;

namespace {
constexpr const char* GameModuleName = "GameLogic.dll";
}

void HotfixCodeMgr::StartGame() {
    basePackage = Platform::Packages::PackageManager::GetPackage("BasePackage");
    if (!basePackage) throw std::runtime_error("[HotfixCodeMgr] the package \"BasePackage\" does not exist");

    switch (Application::platform()) {
        case RuntimePlatform::Android: platform = "Android"; break;
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::tvOS: platform = "iOS"; break;
        // On a first call that is the initial "Android", so other platforms read the Android
        // folder.
        default: break;  // keeps what it was
    }

    // Replaces the list of an earlier run, including handles left there by a failed one.
    handList = std::vector<Platform::Packages::RawFileHandle>();
    LoadMetadataForAOTAssemblies();
    const auto gameModule = ReadBytesFromPackage(hotfixPath, GameModuleName);
    CodeLoader::LoadModule(gameModule, GameModuleName);
    ReleaseHandle();
}

void HotfixCodeMgr::LoadMetadataForAOTAssemblies() {
    for (std::string_view name : SupportModuleList::Names) {
        // A file that cannot be read throws and stops the start, unlike metadata that the loader
        // refuses.
        const auto bytes = ReadBytesFromPackage(aotPath, std::string(name));
        // A module whose metadata is refused is passed over: the game code may not need it.
        (void)CodeLoader::LoadMetadataForAOTAssembly(bytes, HomologousImageMode::SuperSet);
    }
}

// Returns the file's bytes and stores the handle in the list whether the read succeeded or not.
std::vector<std::uint8_t> HotfixCodeMgr::ReadBytesFromPackage(const std::string& path, const std::string& name) {
    const std::string location = path + platform + "/" + name + ".bytes";
    auto handle = basePackage->LoadRawFileSync(location);
    if (!handle.IsValid()) {
        std::string reason = "[HotfixCodeMgr] cannot read \"" + location + "\": " + handle.LastError();
        // The damage flag and the error text are taken before the handle is moved into the list.
        const bool damaged = handle.IsDamaged();
        handList.push_back(std::move(handle));
        // The separate type lets a caller tell a damaged file from other read failures.
        if (damaged) throw PackageFileDamagedError(reason);
        throw std::runtime_error(reason);
    }
    // The bytes go into a vector of their own before the handle moves away.
    std::vector<std::uint8_t> bytes = handle.GetRawFileData();
    handList.push_back(std::move(handle));
    return bytes;
}

// Released handles stay in the list until the next StartGame replaces it.
void HotfixCodeMgr::ReleaseHandle() {
    for (auto& handle : handList) handle.Release();
}
