// The device profile file the app starts from.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/App/DeviceProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    // The loader takes a path, so the input goes through a real file, replaced on each run.
    // Relative folder members then resolve against the scratch folder.
    const auto file = FuzzSupport::WriteScratchFile("profile.json", FuzzSupport::AsText(data, size));
    try {
        (void)Platform::App::DeviceProfile::LoadFile(file);
    } catch (const std::exception&) {
    }
    return 0;
}
