// The save file as a previous run (or anyone) left it.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Storage/SaveFileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    // The folder is emptied first, so nothing that a store wrote for an earlier input is there
    // when this one opens.
    const auto folder = FuzzSupport::FreshFolderWithFile("save", "SaveFile.json", FuzzSupport::AsText(data, size));
    try {
        Platform::Storage::SaveFileStore store(folder);
        (void)store.LoadInt("playerId", 0);
        (void)store.LoadString("AuditorCdnAddress", "");
        (void)store.LoadBool("IsAuditor", false);
        // The write follows the reads, so they see the input's values and not one saved by this
        // run.
        store.SaveInt("HotfixFail", 1);
    } catch (const std::exception&) {
    }
    return 0;
}
