#include "Scripts/Base/Tool/DevType.h"

std::string DevTypeName(DevType type) {
    switch (type) {
        case DevType::None: return "None";
        case DevType::Develop: return "Develop";
        case DevType::PreRelease: return "PreRelease";
        case DevType::FinalRelease: return "FinalRelease";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}
