// Builds and signs resource packages; see Platform/Packages/Build/PackageToolCommand.h.

#include <iostream>
#include <string>
#include <vector>

#include "Apps/Common/ProgramInfo.h"
#include "Platform/Packages/Build/PackageToolCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {  // "build --version V" is a package's version
        std::cout << AppCommandLine::VersionLine("PackageTool");
        return 0;
    }
    return Platform::Packages::Build::PackageToolCommand::Run(args, std::cout, std::cerr);
}
