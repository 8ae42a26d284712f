#pragma once
// ExposedReference<T>: a named slot in an asset that the resolving table maps
// to a scene object, with a default object of its own for names the table does
// not set. Resolves at the moment of use and can resolve to nothing (a name set
// to an object that is gone or not a T, or no default).

#include <string>

#include "Platform/Engine/Object.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Sequence/IExposedReferenceTable.h"

namespace Platform::Sequence {

template <class T>
struct ExposedReference {
    std::string exposedName;
    Engine::Ref<Engine::Object> defaultValue;

    T* Resolve(const IExposedReferenceTable* table) const {
        Engine::Ref<Engine::Object> chosen = defaultValue;
        if (table && !exposedName.empty()) {
            if (auto set = table->GetReferenceValue(exposedName)) chosen = *set;
        }
        return dynamic_cast<T*>(chosen.Get());
    }
};

}  // namespace Platform::Sequence
