/*
 * Builds one temporary app folder and one engine per process and turns fuzz inputs into files
 * inside that folder. The first call that needs the shared world constructs it, so the file
 * helpers also work without an earlier EnsureWorld. FreshFolderWithFile empties its folder and
 * then writes through WriteScratchFile.
 */
#include "Fuzz/Support/FuzzWorld.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "Platform/App/Application.h"
#include "Platform/App/DeviceProfile.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/Resources.h"

namespace FuzzSupport {

namespace fs = std::filesystem;

namespace {

struct World {
    World() {
        std::string pattern = (fs::temp_directory_path() / "fuzz-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
        if (!::mkdtemp(pattern.data())) std::abort();
        scratch = pattern;
        Platform::App::DeviceProfile profile;
        profile.persistentDataPath = scratch / "persistent";
        profile.streamingAssetsPath = scratch / "streaming";
        profile.temporaryCachePath = scratch / "temp";
        profile.resourcesPath = scratch / "resources";
        for (const auto& folder : {profile.persistentDataPath, profile.streamingAssetsPath, profile.temporaryCachePath,
                                   profile.resourcesPath}) {
            fs::create_directories(folder);
        }
        Platform::App::Application::SetProfile(profile);
        Platform::Engine::Resources::SetRoot(profile.resourcesPath);
        Platform::Engine::Log::SetSink([](Platform::Engine::LogLevel, std::string_view) {});
        engine = std::make_unique<Platform::Engine::Engine>();
    }
    ~World() {
        // The engine goes before the folders it was set up with.
        engine.reset();
        // With an error_code, a failed removal does not throw out of the destructor, which would
        // end the process.
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }

    fs::path scratch;
    std::unique_ptr<Platform::Engine::Engine> engine;
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

void EnsureWorld() { (void)TheWorld(); }

const fs::path& Scratch() { return TheWorld().scratch; }

fs::path WriteScratchFile(std::string_view name, std::string_view bytes) {
    // The parent folder must already exist, since the stream creates files but not folders.
    const fs::path file = Scratch() / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

fs::path FreshFolderWithFile(std::string_view folder, std::string_view file, std::string_view bytes) {
    const fs::path path = Scratch() / folder;
    fs::remove_all(path);
    fs::create_directories(path);
    WriteScratchFile((fs::path(folder) / file).string(), bytes);
    return path;
}

}  // namespace FuzzSupport
