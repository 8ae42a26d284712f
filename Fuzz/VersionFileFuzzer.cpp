// The small text files of a package folder: "<Package>.version" from the CDN
// or the cache, and the cache's "<Package>.sequence" record.

#include <cstddef>
#include <cstdint>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Packages/Detail/AdoptedSequences.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFileNames.h"
#include "Platform/Packages/PackageFolder.h"
#include "Platform/Packages/PackageManifest.h"

using namespace Platform::Packages;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    const auto text = FuzzSupport::AsText(data, size);
    // Both files get the same input, so one text reaches the version reader and the sequence
    // reader.
    FuzzSupport::WriteScratchFile(PackageFileNames::VersionFile("BasePackage"), text);
    FuzzSupport::WriteScratchFile(PackageFileNames::SequenceFile("BasePackage"), text);
    const PackageFolder folder(FuzzSupport::Scratch(), "BasePackage");
    try {
        const auto version = folder.ReadVersion();
        // Having no version is an accepted answer; a version that is returned must be a valid one.
        if (version && !PackageFileNames::IsValidVersion(*version)) __builtin_trap();
    } catch (const PackageError&) {
    }
    // A try of its own, so a version refused with PackageError does not keep the record from being
    // read.
    try {
        const auto record = folder.ReadSequenceRecord();
        if (!record) return 0;
        const auto adopted = Detail::AdoptedSequences::Parse(*record, {"1.2.0/Android", ""});
        for (const auto& [key, sequence] : adopted.Folders()) {
            if (sequence < 0 || sequence > PackageManifest::MaxSequence) __builtin_trap();
            // The empty key is exempt from the address-folder check, and every other key must pass
            // it.
            if (!key.empty() && !PackageManifest::IsValidAddressFolder(key)) __builtin_trap();
        }
        // What is written reads back the same, with nothing to mend.
        const auto again = Detail::AdoptedSequences::Parse(adopted.ToText(), {});
        // The second parse gets {} in place of the two strings given above, so the written text
        // alone has to bring back every folder and its sequence.
        if (again.Folders() != adopted.Folders() || again.NeedsRewrite()) __builtin_trap();
    } catch (const PackageError&) {
    }
    return 0;
}
