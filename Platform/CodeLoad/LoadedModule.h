#pragma once
// A code module loaded by CodeLoader::LoadModule. Modules stay loaded for the process,
// so the handle never dangles; it is the dynamic loader's handle (dlsym works on it)
// and owns nothing: there is no unloading.

#include <string>

namespace Platform::CodeLoad {

struct LoadedModule {
    std::string name;        // the name the caller gave, e.g. "GameLogic.dll"
    void* handle = nullptr;  // dlopen handle, valid for the life of the process
    std::string sha256;      // hex digest of the bytes the module was loaded from
};

}  // namespace Platform::CodeLoad
