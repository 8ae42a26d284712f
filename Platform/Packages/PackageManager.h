#pragma once
// The process-wide registry of resource packages. Main thread only.
//
// Initialize once per process; a repeated Initialize logs a warning and changes
// nothing. Packages are made by name (a duplicate name is an error) and live
// until Reset, which tests use to start over.

#include <memory>
#include <string>

#include "Platform/Packages/ResourcePackage.h"

namespace Platform::Packages {

class PackageManager {
public:
    static void Initialize();
    static bool IsInitialized();

    // Throws PackageError: before Initialize, for a name that is not letters,
    // digits, '_' and '-' (it names files), or when the name is taken.
    static std::shared_ptr<ResourcePackage> CreatePackage(const std::string& name);
    // Null when no package has that name.
    static std::shared_ptr<ResourcePackage> GetPackage(const std::string& name);
    static bool ContainsPackage(const std::string& name);

    // Throws PackageError for a package this manager did not make.
    static void SetDefaultPackage(const std::shared_ptr<ResourcePackage>& package);
    // Null until one is set.
    static std::shared_ptr<ResourcePackage> DefaultPackage();

    // Forgets every package and the initialisation (tests).
    static void Reset();
};

}  // namespace Platform::Packages
