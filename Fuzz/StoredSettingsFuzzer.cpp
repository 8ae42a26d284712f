// The stored-settings file as a previous run (or anyone) left it.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Storage/StoredSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    const auto folder =
        FuzzSupport::FreshFolderWithFile("settings", "StoredSettings.json", FuzzSupport::AsText(data, size));
    // Construction is inside the try as well, so a std::exception while opening a damaged file
    // ends this run quietly.
    try {
        Platform::Storage::StoredSettings settings(folder);
        (void)settings.GetString("age_rating_install_id");
        // Changed only after the read above; the next input starts from a fresh folder, without
        // this key.
        settings.SetString("k", "v");
        settings.Save();
    } catch (const std::exception&) {
    }
    return 0;
}
