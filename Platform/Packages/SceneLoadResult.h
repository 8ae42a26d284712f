#pragma once
// What a scene load from a package reports to its completion callback.

#include <string>

namespace Platform::Packages {

struct SceneLoadResult {
    bool success = false;
    std::string location;   // the scene's asset location
    std::string lastError;  // "" on success
};

}  // namespace Platform::Packages
