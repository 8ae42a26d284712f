// Builds and signs resource packages; see Platform/Packages/Build/PackageToolCommand.h.

#include <iostream>
#include <string>
#include <vector>

#include "Platform/Packages/Build/PackageToolCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Platform::Packages::Build::PackageToolCommand::Run(args, std::cout, std::cerr);
}
