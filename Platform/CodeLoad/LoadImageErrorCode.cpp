#include "Platform/CodeLoad/LoadImageErrorCode.h"

namespace Platform::CodeLoad {

std::string_view LoadImageErrorCodeName(LoadImageErrorCode code) {
    switch (code) {
        case LoadImageErrorCode::OK: return "OK";
        case LoadImageErrorCode::BAD_IMAGE_FORMAT: return "BAD_IMAGE_FORMAT";
        case LoadImageErrorCode::UNSUPPORTED_IMAGE_VERSION: return "UNSUPPORTED_IMAGE_VERSION";
        case LoadImageErrorCode::IMAGE_CHECKSUM_MISMATCH: return "IMAGE_CHECKSUM_MISMATCH";
        case LoadImageErrorCode::INVALID_HOMOLOGOUS_MODE: return "INVALID_HOMOLOGOUS_MODE";
        case LoadImageErrorCode::CONFLICTING_IMAGE: return "CONFLICTING_IMAGE";
    }
    return "UNKNOWN";
}

}  // namespace Platform::CodeLoad
