#pragma once
// The package tool's command line, as a library so tests run it in-process:
//   PackageTool keygen <secret-key-file> <public-key-file>
//   PackageTool build --name N --version V --source DIR --out DIR --key SECRETFILE --folder F
//                     [--folder F]... [--sequence S]
// (each option's value as the next word or after "=": --name=N). "PackageTool --version"
// is the program's own (Apps/PackageTool/main.cpp).
// Exit codes: 0 done, 1 the command failed (message on err), 2 usage error.

#include <ostream>
#include <string>
#include <vector>

namespace Platform::Packages::Build {

class PackageToolCommand {
public:
    static constexpr int Done = 0;
    static constexpr int Failed = 1;
    static constexpr int UsageError = 2;

    // args excludes the program name.
    static int Run(const std::vector<std::string>& commandLine, std::ostream& out, std::ostream& err);
    static std::string Usage();
};

}  // namespace Platform::Packages::Build
