#pragma once
// Raised by CodeLoader::LoadModule when bytes cannot become a loaded module: not an
// ELF shared object of this machine, or refused by the dynamic loader.

#include <stdexcept>
#include <string>

namespace Platform::CodeLoad {

class CodeLoadError : public std::runtime_error {
public:
    explicit CodeLoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Platform::CodeLoad
