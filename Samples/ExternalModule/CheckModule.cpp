// Loads a game module the way the runtime's code loader does in the end (dlopen,
// so its types register in this process's one engine) and prints the component
// types it registered. Exit 0 when the module loaded and registered at least one.

#include <dlfcn.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "Platform/Engine/TypeRegistry.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: CheckModule MODULE.so\n";
        return 2;
    }
    using Platform::Engine::TypeRegistry;
    const std::vector<std::string> before = TypeRegistry::Names();
    void* module = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::cerr << "CheckModule: " << ::dlerror() << "\n";
        return 1;
    }
    int added = 0;
    for (const std::string& name : TypeRegistry::Names()) {
        if (std::find(before.begin(), before.end(), name) != before.end()) continue;
        std::cout << "component type " << name << "\n";
        ++added;
    }
    ::dlclose(module);
    if (added == 0) std::cerr << "CheckModule: " << argv[1] << " registered no component type\n";
    return added > 0 ? 0 : 1;
}
