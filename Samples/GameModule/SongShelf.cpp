/*
 * Reads a package name and a song list from the scene, then counts in Start how many of the songs
 * that package can locate and logs the result.
 */
#include "Samples/GameModule/SongShelf.h"

#include <nlohmann/json.hpp>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Packages/PackageManager.h"

namespace DemoGame {

using Platform::Engine::Log;

ENGINE_REGISTER_COMPONENT(SongShelf, "DemoGame.SongShelf");

void SongShelf::Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext&) {
    // A missing package name keeps the default, while a missing song list means no songs and a
    // count of "0 of 0".
    package_ = fields.value("package", package_);
    songs_ = fields.value("songs", std::vector<std::string>{});
}

void SongShelf::Start() {
    const auto package = Platform::Packages::PackageManager::GetPackage(package_);
    if (!package) {
        Log::Warning("[DemoGame] no package \"" + package_ + "\": the song shelf stays empty");
        return;
    }
    int known = 0;
    for (const std::string& song : songs_) {
        // Only the location is checked here; no song is loaded. A song listed twice counts twice
        // on both sides, as in "2 of 3".
        if (package->CheckLocationValid(song)) ++known;
    }
    Log::Info("[DemoGame] song shelf: " + std::to_string(known) + " of " + std::to_string(songs_.size()) +
              " songs known to " + package_ + " (version \"" + package->GetPackageVersion() + "\")");
}

}  // namespace DemoGame
