#pragma once
// The Java stand-ins that the build compiles (Tests/Support/Java/<Jar>/), for
// test binaries that start a JVM (the build gives them RUNTIME_JAVA_DIR).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Java/JavaVm.h"

namespace TestSupport {

inline std::filesystem::path JavaStandInJar(std::string_view name) {
    return std::filesystem::path(RUNTIME_JAVA_DIR) / (std::string(name) + ".jar");
}

// Makes these stand-ins (and nothing else of the tests) the classes Java finds.
inline void UseJavaStandIns(const std::vector<std::string_view>& jars) {
    std::vector<std::filesystem::path> paths;
    for (std::string_view jar : jars) paths.push_back(JavaStandInJar(jar));
    Platform::Java::JavaVm::UseClassPath(paths);
}

}  // namespace TestSupport
