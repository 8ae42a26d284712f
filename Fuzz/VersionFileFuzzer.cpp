// The small text files of a package folder: "<Package>.version" from the CDN
// or the cache, and the cache's "<Package>.sequence".

#include <cstddef>
#include <cstdint>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFileNames.h"
#include "Platform/Packages/PackageFolder.h"

using namespace Platform::Packages;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    const auto text = FuzzSupport::AsText(data, size);
    FuzzSupport::WriteScratchFile(PackageFileNames::VersionFile("BasePackage"), text);
    FuzzSupport::WriteScratchFile(PackageFileNames::SequenceFile("BasePackage"), text);
    const PackageFolder folder(FuzzSupport::Scratch(), "BasePackage");
    try {
        const auto version = folder.ReadVersion();
        if (version && !PackageFileNames::IsValidVersion(*version)) __builtin_trap();
    } catch (const PackageError&) {
    }
    try {
        const auto sequence = folder.ReadSequence();
        if (sequence && *sequence < 0) __builtin_trap();
    } catch (const PackageError&) {
    }
    return 0;
}
