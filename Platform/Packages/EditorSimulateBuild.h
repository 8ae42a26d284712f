#pragma once
// Where editor simulation finds a package's source tree. A folder registered
// for the name wins; otherwise "<streamingAssets>/../PackageSources/<name>"
// (the source trees sit beside the app's shipped files in a development
// checkout). Process-wide; main thread.

#include <filesystem>
#include <string>

namespace Platform::Packages {

class EditorSimulateBuild {
public:
    static void RegisterSource(const std::string& packageName, std::filesystem::path sourceRoot);
    static void ClearSources();
    // The source root for the package; nothing is built.
    static std::filesystem::path SimulateBuild(const std::string& packageName);
};

}  // namespace Platform::Packages
