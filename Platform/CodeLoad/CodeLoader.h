#pragma once
// The loader for downloadable code (process-wide, thread-safe).
//
// LoadMetadataForAOTAssembly registers the supplementary metadata image of a
// precompiled support module (format in MetadataImage.h): checks it, records it and
// returns an error code. Registering the same image again is OK; a different image
// for an already registered module is refused with CONFLICTING_IMAGE.
//
// LoadModule loads a game module from its bytes: the module is a shared library of
// this machine that links against libGameRuntime.so, so it shares the one engine and
// its TypeRegistry; its component types register themselves when it loads (static
// registration). The bytes are written to an anonymous memory file (memfd) and
// opened from /proc/self/fd with RTLD_NOW | RTLD_LOCAL. Modules stay loaded for the
// process; loading the same bytes again returns the module already loaded.
//
// Trust: the loader checks that the bytes are an ELF shared object for this machine,
// nothing more. Its callers hand it only bytes of a verified package (the package
// manager checked size and SHA-256 against the signed manifest); never pass it bytes
// from anywhere else.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/CodeLoad/HomologousImageMode.h"
#include "Platform/CodeLoad/LoadImageErrorCode.h"
#include "Platform/CodeLoad/LoadedModule.h"

namespace Platform::CodeLoad {

struct RegisteredMetadata {
    std::string moduleName;
    std::uint32_t moduleVersion = 0;
    HomologousImageMode mode = HomologousImageMode::SuperSet;
    std::string sha256;  // of the payload
};

class CodeLoader {
public:
    static LoadImageErrorCode LoadMetadataForAOTAssembly(std::span<const std::uint8_t> bytes,
                                                         HomologousImageMode mode);

    // Throws CodeLoadError when the bytes are no ELF shared object of this machine or
    // the dynamic loader refuses them (missing symbol, missing dependency, ...).
    static LoadedModule LoadModule(std::span<const std::uint8_t> bytes, std::string_view name = "GameModule");

    // What is registered and loaded so far, in order of registration.
    static std::vector<RegisteredMetadata> Metadata();
    static bool IsMetadataRegistered(std::string_view moduleName);
    static std::vector<LoadedModule> Modules();

    // Tests: forget the registered metadata (modules cannot be unloaded).
    static void ResetMetadataForTests();

    // Throws CodeLoadError unless the bytes are an ELF shared object of this machine.
    static void CheckSharedObject(std::span<const std::uint8_t> bytes);
};

}  // namespace Platform::CodeLoad
