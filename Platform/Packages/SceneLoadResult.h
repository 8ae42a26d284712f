#pragma once
// What a scene load from a package reports to its completion callback.

#include <string>

namespace Platform::Packages {

struct SceneLoadResult {
    bool success = false;
    std::string location;   // the scene's asset location
    std::string lastError;  // "" on success
    bool damaged = false;   // the scene's file did not match the manifest (and was removed from the cache)
};

}  // namespace Platform::Packages
