#include "Platform/Engine/ComponentHooks.h"

#include "Platform/Engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Platform::Engine {

ComponentHooks ComponentHooks::All() {
    using namespace Detail;
    return {&CallHook<StartHook, Component>, HookRunnerFor<UpdateHook, Component>(),
            HookRunnerFor<LateUpdateHook, Component>()};
}

namespace Detail {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Strip namespaces and enclosing classes, but not inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace Detail
}  // namespace Platform::Engine
