#pragma once
// HotfixCodeMgr: starts the downloadable game code out of the base package. It
// registers the supplementary metadata of every precompiled support module
// (SupportModuleList, in its order), then loads the game module
// "GameLogic.dll"; the module's component types register themselves as it loads,
// so the game scene loaded afterwards resolves them. Exists once
// (SingletonComponent), created on first use.
//
// Asset locations: path + platform + "/" + name + ".bytes", e.g.
// "Assets/Res/HotfixCodeData/Hotfix/Android/GameLogic.dll.bytes".
//
// All loads are synchronous: StartGame blocks its frame until the metadata and
// the game module are read and loaded. The bytes come from the base package,
// whose files the package manager verified against the signed manifest; that is
// the only source the code loader is ever given.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Packages/RawFileHandle.h"
#include "Scripts/Base/Tool/SingletonComponent.h"

namespace Platform::Packages {
class ResourcePackage;
}

class HotfixCodeMgr : public SingletonComponent<HotfixCodeMgr> {
public:
    // Loads the support metadata and the game module; returns when both are
    // loaded. Throws when an asset is missing or the loader refuses the module;
    // the handles taken so far then stay in the list until the next StartGame.
    void StartGame();

private:
    friend struct HotfixCodeMgrTestAccess;

    void LoadMetadataForAOTAssemblies();
    std::vector<std::uint8_t> ReadBytesFromPackage(const std::string& path, const std::string& name);
    void ReleaseHandle();

    std::string aotPath = "Assets/Res/HotfixCodeData/AOT/";
    std::string hotfixPath = "Assets/Res/HotfixCodeData/Hotfix/";
    std::shared_ptr<Platform::Packages::ResourcePackage> basePackage;
    std::string platform = "Android";
    std::vector<Platform::Packages::RawFileHandle> handList;
};
