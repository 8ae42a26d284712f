/*
 * Keeps a process-wide table of source folders by package name, guarded by a mutex, and works out
 * a path from the streaming assets folder for a name with no entry.
 */
#include "Platform/Packages/EditorSimulateBuild.h"

#include <map>
#include <mutex>

#include "Platform/App/Application.h"

namespace Platform::Packages {

namespace {

struct Sources {
    std::mutex mutex;
    std::map<std::string, std::filesystem::path> byName;
};

Sources& RegisteredSources() {
    static Sources sources;
    return sources;
}

}  // namespace

void EditorSimulateBuild::RegisterSource(const std::string& packageName, std::filesystem::path sourceRoot) {
    auto& sources = RegisteredSources();
    std::lock_guard lock(sources.mutex);
    // Registering a name again replaces its folder.
    sources.byName[packageName] = std::move(sourceRoot);
}

void EditorSimulateBuild::ClearSources() {
    auto& sources = RegisteredSources();
    std::lock_guard lock(sources.mutex);
    sources.byName.clear();
}

std::filesystem::path EditorSimulateBuild::SimulateBuild(const std::string& packageName) {
    auto& sources = RegisteredSources();
    {
        std::lock_guard lock(sources.mutex);
        if (auto it = sources.byName.find(packageName); it != sources.byName.end()) return it->second;
    }
    // The ".." is folded by text alone, without asking the disk:
    // "/app/Data/../PackageSources/Main" becomes "/app/PackageSources/Main", whether or not that
    // folder exists.
    return (App::Application::streamingAssetsPath() / ".." / "PackageSources" / packageName).lexically_normal();
}

}  // namespace Platform::Packages
