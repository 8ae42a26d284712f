// A scene file, loaded into the engine as the game scene would be.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Engine/LoadSceneMode.h"
#include "Platform/Engine/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    const auto file = FuzzSupport::WriteScratchFile("Scene.json", FuzzSupport::AsText(data, size));
    try {
        Platform::Engine::SceneManager::LoadScene(file, Platform::Engine::LoadSceneMode::Single);
    } catch (const std::exception&) {
    }
    return 0;
}
