#pragma once
// The parameters of ResourcePackage::InitializeAsync: the kind chooses the mode.

#include <variant>

#include "Platform/Packages/EditorSimulateParameters.h"
#include "Platform/Packages/HostParameters.h"
#include "Platform/Packages/OfflineParameters.h"

namespace Platform::Packages {

using InitializeParameters = std::variant<EditorSimulateParameters, OfflineParameters, HostParameters>;

}  // namespace Platform::Packages
