/*
 * Keeps all packages in one function-local static Registry that the static methods share.
 * Initialize must come before CreatePackage, and SetDefaultPackage accepts only a package already
 * in the registry. Nothing here takes a lock.
 */
#include "Platform/Packages/PackageManager.h"

#include <map>

#include "Platform/Engine/Log.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFileNames.h"

namespace Platform::Packages {

namespace {

// The default package is also in the map: SetDefaultPackage checks this, and entries leave the map
// only in Reset, which clears both.
struct Registry {
    bool initialized = false;
    std::map<std::string, std::shared_ptr<ResourcePackage>> packages;
    std::shared_ptr<ResourcePackage> defaultPackage;
};

Registry& TheRegistry() {
    // Built on the first call, so its use does not depend on the order in which static objects are
    // initialised.
    static Registry registry;
    return registry;
}

}  // namespace

void PackageManager::Initialize() {
    auto& registry = TheRegistry();
    if (registry.initialized) {
        Engine::Log::Warning("[PackageManager] PackageManager is already initialized");
        return;
    }
    registry.initialized = true;
    Engine::Log::Info("[PackageManager] PackageManager initialized");
}

bool PackageManager::IsInitialized() { return TheRegistry().initialized; }

std::shared_ptr<ResourcePackage> PackageManager::CreatePackage(const std::string& name) {
    auto& registry = TheRegistry();
    if (!registry.initialized) throw PackageError("PackageManager is not initialized");
    if (!PackageFileNames::IsValidPackageName(name)) throw PackageError("invalid package name \"" + name + "\"");
    if (registry.packages.contains(name)) throw PackageError("package " + name + " already exists");
    std::shared_ptr<ResourcePackage> package(new ResourcePackage(name));
    // The registry and the caller now share ownership, so the package outlives a caller that drops
    // its pointer.
    registry.packages.emplace(name, package);
    return package;
}

std::shared_ptr<ResourcePackage> PackageManager::GetPackage(const std::string& name) {
    auto& packages = TheRegistry().packages;
    // find, unlike operator[], does not add an empty entry for an unknown name.
    auto it = packages.find(name);
    return it == packages.end() ? nullptr : it->second;
}

bool PackageManager::ContainsPackage(const std::string& name) { return TheRegistry().packages.contains(name); }

void PackageManager::SetDefaultPackage(const std::shared_ptr<ResourcePackage>& package) {
    auto& registry = TheRegistry();
    // Compares pointers, not just names. A package kept from before a Reset is refused even if a
    // new one has taken its name. The null test must come first because Name() is called on the
    // pointer.
    if (!package || GetPackage(package->Name()) != package) {
        throw PackageError("the default package must be one made by PackageManager::CreatePackage");
    }
    registry.defaultPackage = package;
}

std::shared_ptr<ResourcePackage> PackageManager::DefaultPackage() { return TheRegistry().defaultPackage; }

void PackageManager::Reset() {
    auto& registry = TheRegistry();
    // Only the registry's references go; a package still held elsewhere stays alive.
    registry.defaultPackage.reset();
    registry.packages.clear();
    registry.initialized = false;
}

}  // namespace Platform::Packages
