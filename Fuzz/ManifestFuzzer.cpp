// A package manifest from the network. What parses must write itself back to
// a text that parses to the same manifest (the bytes that are signed).

#include <cstddef>
#include <cstdint>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageManifest.h"

using Platform::Packages::PackageManifest;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PackageManifest manifest;
    try {
        manifest = PackageManifest::Parse(FuzzSupport::AsText(data, size));
    } catch (const Platform::Packages::PackageError&) {
        return 0;
    }
    const PackageManifest again = PackageManifest::Parse(manifest.ToJsonText());
    if (!(again.Bundles() == manifest.Bundles()) || again.Folders() != manifest.Folders() ||
        again.Sequence() != manifest.Sequence() || again.Version() != manifest.Version()) {
        __builtin_trap();
    }
    return 0;
}
