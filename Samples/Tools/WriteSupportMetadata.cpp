// Writes the supplementary metadata image of every precompiled support module
// that the game code relies on ("<Module>.dll.bytes", one per name of
// SupportModuleList) into a folder of the base package's sources. The payload
// stands in for what the game build generates; the loader only checks the image.
//
//   WriteSupportMetadata <out-folder>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Apps/Common/ProgramInfo.h"
#include "Platform/CodeLoad/MetadataImage.h"
#include "Scripts/Base/SupportModuleList.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    switch (AppCommandLine::FindInfoRequest(args)) {
        case AppCommandLine::InfoRequest::Help:
            std::cout << "usage: WriteSupportMetadata <out-folder>\n"
                         "Writes the support modules' metadata images into <out-folder> (made when missing).\n";
            return 0;
        case AppCommandLine::InfoRequest::Version: std::cout << AppCommandLine::VersionLine("WriteSupportMetadata"); return 0;
        case AppCommandLine::InfoRequest::None: break;
    }
    if (args.size() != 1 || args[0].starts_with("-")) {
        std::cerr << AppCommandLine::UsageLine("WriteSupportMetadata", "expected one <out-folder>");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (std::string_view name : SupportModuleList::Names) {
            const std::string payload = "supplementary metadata of " + std::string(name) + " (demo build)";
            const Platform::CodeLoad::MetadataImage image{std::string(name), 1, {payload.begin(), payload.end()}};
            const auto bytes = image.Encode();
            const auto file = folder / (std::string(name) + ".bytes");
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) throw std::runtime_error("cannot write " + file.string());
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "WriteSupportMetadata: " << error.what() << "\n";
        return 1;
    }
}
