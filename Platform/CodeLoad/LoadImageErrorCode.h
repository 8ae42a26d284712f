#pragma once
// Result of registering a supplementary metadata image (CodeLoader::LoadMetadataForAOTAssembly).
// The numbers are fixed: callers may log or store them.

#include <string_view>

namespace Platform::CodeLoad {

enum class LoadImageErrorCode {
    OK = 0,
    BAD_IMAGE_FORMAT = 1,            // not a metadata image: wrong magic, truncated, lengths that do not add up
    UNSUPPORTED_IMAGE_VERSION = 2,   // a metadata image of a format version this loader does not read
    IMAGE_CHECKSUM_MISMATCH = 3,     // the payload does not match the SHA-256 in the header
    INVALID_HOMOLOGOUS_MODE = 4,     // a mode value outside HomologousImageMode
    CONFLICTING_IMAGE = 5,           // the module already has different metadata registered; the first stays
};

std::string_view LoadImageErrorCodeName(LoadImageErrorCode code);

}  // namespace Platform::CodeLoad
