// Raw-file and scene loads. Rules: a location is looked up in the adopted
// manifest (or the simulated tree), never joined onto a path; a bundle is read
// from the cache or the built-in folder only when its SHA-256 matches, and a
// damaged cached bundle is removed so the next downloader fetches it again;
// a scene must be JSON within the nesting limit before the engine sees it.

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Json/JsonNesting.h"
#include "Platform/Packages/Detail/ResourcePackageImpl.h"
#include "Platform/Packages/Sha256.h"

namespace Platform::Packages {

namespace fs = std::filesystem;
using Engine::OperationStatus;

namespace {

// Returns nothing if the file cannot be opened, sized or read to the measured length. An empty
// file is a success with zero bytes, so callers must test the optional and not the size.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that shrank between the size query and the read.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
    return bytes;
}

// Drops the folders and the last extension only: "Scenes/Level1.json" gives "Level1",
// "a/b.scene.json" gives "b.scene".
std::string SceneNameOf(const std::string& location) {
    return fs::path(location).stem().string();
}

}  // namespace

// Finds the bundle through the manifest, then tries the cache and after it the built-in folder,
// returning the first copy whose hash matches. A bad cached copy therefore does not fail the load
// while the built-in folder holds a good one.
RawFileHandle ResourcePackage::Impl::Load(const std::string& location) {
    if (status != OperationStatus::Succeeded) return RawFileHandle::Failed(location, NotInitializedError());
    if (mode == ResourcePlayMode::EditorSimulateMode) return LoadSimulated(location);
    const BundleInfo* bundle = manifest ? manifest->FindBundleForAsset(location) : nullptr;
    if (!bundle) return RawFileHandle::Failed(location, "no asset \"" + location + "\" in package " + name);
    bool damaged = false;
    // Either folder may be absent: offline mode has no download context and host mode may run
    // without a built-in folder. A null entry is skipped.
    for (const PackageFolder* folder : {download ? &download->cache : nullptr, builtin ? &*builtin : nullptr}) {
        if (!folder || !folder->HoldsBundle(*bundle)) continue;
        auto bytes = ReadWholeFile(folder->BundlePath(*bundle));
        // The whole file is hashed on every load, so the cost grows with the bundle's size.
        if (bytes && Sha256::Hex(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())) ==
                         bundle->sha256) {
            return RawFileHandle::Loaded(location, std::move(*bytes), openHandles);
        }
        // A copy that is held but cannot be read in full counts as damaged too. The flag matters
        // only if no later folder delivers, and then separates "damaged" from "not downloaded" in
        // the error.
        damaged = true;
        if (download && folder == &download->cache) {
            std::error_code ec;
            // The error code overload keeps a failed removal from throwing, so the loop still goes
            // on to the built-in folder.
            fs::remove(folder->BundlePath(*bundle), ec);
            Engine::Log::Warning("[ResourcePackage] " + name + ": damaged cached bundle " + bundle->fileName +
                                 " removed");
        }
    }
    return RawFileHandle::Failed(location,
                                 "asset \"" + location + "\" of package " + name + " is " +
                                     (damaged ? "damaged" : "not downloaded") + " (" + bundle->fileName + ")",
                                 damaged);
}

// Reads straight from the source tree found by the editor scan; there is no bundle here and so no
// hash to compare.
RawFileHandle ResourcePackage::Impl::LoadSimulated(const std::string& location) {
    auto it = editorFiles.find(location);
    if (it == editorFiles.end()) {
        return RawFileHandle::Failed(location, "no asset \"" + location + "\" in package " + name);
    }
    auto bytes = ReadWholeFile(it->second);
    if (!bytes) return RawFileHandle::Failed(location, "cannot read " + it->second.string());
    return RawFileHandle::Loaded(location, std::move(*bytes), openHandles);
}

SceneLoadResult ResourcePackage::Impl::LoadScene(const std::string& location, Engine::LoadSceneMode loadMode,
                          const SceneLoadOptions& options) {
    // Starts as a failure; success is set only after the engine has taken the scene, so each early
    // return needs to fill in just the error.
    SceneLoadResult result{false, location, {}};
    if (options.localPhysics || options.suspendLoad) {
        result.lastError = "local physics scenes and suspended loads are not supported";
        return result;
    }
    RawFileHandle handle = Load(location);
    if (!handle.IsValid()) {
        result.lastError = handle.LastError();
        result.damaged = handle.IsDamaged();
        return result;
    }
    const std::string text = handle.GetRawFileText();
    // The text is held in its own string, so the handle need not stay open while the scene is
    // parsed and loaded.
    handle.Release();
    // Must come before the parse, so that text nested too deeply never reaches the parser.
    if (!Json::JsonNesting::Within(text)) {
        result.lastError = "scene \"" + location + "\" is " + Json::JsonNesting::TooDeepText();
        return result;
    }
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // turns into an error.
    const auto scene = nlohmann::json::parse(text, nullptr, false);
    if (scene.is_discarded()) {
        result.lastError = "scene \"" + location + "\" is not valid JSON";
        return result;
    }
    // An exception from the engine while it builds the scene becomes a failed result and does not
    // reach the caller.
    try {
        Engine::SceneManager::LoadSceneFromJson(scene, loadMode, SceneNameOf(location));
    } catch (const std::exception& error) {
        result.lastError = error.what();
        return result;
    }
    result.success = true;
    return result;
}

}  // namespace Platform::Packages
