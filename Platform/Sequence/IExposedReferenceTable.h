#pragma once
// The table that exposed references resolve through: names to scene objects.
// The sequence director is one.

#include <optional>
#include <string_view>

#include "Platform/Engine/Object.h"
#include "Platform/Engine/Ref.h"

namespace Platform::Sequence {

class IExposedReferenceTable {
public:
    virtual ~IExposedReferenceTable() = default;
    // The object set under `name` (which may be gone), or nothing when the name is not set.
    virtual std::optional<Engine::Ref<Engine::Object>> GetReferenceValue(std::string_view name) const = 0;
};

}  // namespace Platform::Sequence
