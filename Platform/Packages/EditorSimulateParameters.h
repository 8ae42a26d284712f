#pragma once
// Editor simulation: the package serves its source tree as it is, without a
// build (see EditorSimulateBuild for where the tree is).

#include <filesystem>

namespace Platform::Packages {

struct EditorSimulateParameters {
    std::filesystem::path sourceRoot;  // holds the "Assets" folder
};

}  // namespace Platform::Packages
