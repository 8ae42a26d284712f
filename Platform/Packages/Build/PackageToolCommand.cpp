#include "Platform/Packages/Build/PackageToolCommand.h"

#include <algorithm>
#include <map>
#include <optional>

#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Platform/Packages/PackageError.h"

namespace Platform::Packages::Build {

namespace {

struct UsageProblem {
    std::string message;
};

int Keygen(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 3) throw UsageProblem{"keygen takes a secret key file and a public key file"};
    const auto keys = PackageKeys::Generate();
    PackageKeys::WriteKeyFiles(keys, args[1], args[2]);
    out << "public key " << keys.PublicKeyHex() << "\n";
    return PackageToolCommand::Done;
}

struct BuildArguments {
    std::map<std::string, std::string> values;
    std::vector<std::string> folders;  // --folder may be given several times
};

BuildArguments BuildOptions(const std::vector<std::string>& args) {
    static const std::vector<std::string> known = {"--name", "--version", "--source", "--out", "--key"};
    BuildArguments parsed;
    auto& values = parsed.values;
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        const bool isFolder = option == "--folder";
        if (!isFolder && std::find(known.begin(), known.end(), option) == known.end()) {
            throw UsageProblem{"unknown option " + option};
        }
        if (i + 1 >= args.size()) throw UsageProblem{option + " needs a value"};
        if (isFolder) {
            parsed.folders.push_back(args[i + 1]);
        } else if (!values.emplace(option, args[i + 1]).second) {
            throw UsageProblem{option + " is given twice"};
        }
    }
    for (const auto& option : known) {
        if (!values.contains(option)) throw UsageProblem{"build needs " + option};
    }
    return parsed;
}

int BuildPackage(const std::vector<std::string>& args, std::ostream& out) {
    auto parsed = BuildOptions(args);
    auto& values = parsed.values;
    PackageBuildOptions options;
    options.folders = std::move(parsed.folders);
    options.name = values["--name"];
    options.version = values["--version"];
    options.sourceRoot = values["--source"];
    options.outFolder = values["--out"];
    options.secretKey = PackageKeys::ReadSecretKey(values["--key"]);
    const auto result = PackageBuilder::Build(options);
    out << "built " << options.name << " " << options.version << ": " << result.manifest.Bundles().size()
        << " bundles (" << result.bundlesWritten << " new), " << result.manifest.TotalBytes() << " bytes, publish "
        << result.manifest.Sequence() << ", in " << options.outFolder.string() << "\n";
    return PackageToolCommand::Done;
}

}  // namespace

std::string PackageToolCommand::Usage() {
    return "usage:\n"
           "  PackageTool keygen <secret-key-file> <public-key-file>\n"
           "  PackageTool build --name N --version V --source DIR --out DIR --key SECRETFILE [--folder F]...\n"
           "    --folder names a CDN folder the package is served under (e.g. 1.2.0/Android, Music/AndroidPre);\n"
           "    clients refuse a manifest fetched from a folder it does not name.\n";
}

int PackageToolCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) throw UsageProblem{"no command given"};
        if (args[0] == "keygen") return Keygen(args, out);
        if (args[0] == "build") return BuildPackage(args, out);
        if (args[0] == "help" || args[0] == "--help") {
            out << Usage();
            return Done;
        }
        throw UsageProblem{"unknown command " + args[0]};
    } catch (const UsageProblem& problem) {
        err << "PackageTool: " << problem.message << "\n" << Usage();
        return UsageError;
    } catch (const std::exception& error) {
        err << "PackageTool: " << error.what() << "\n";
        return Failed;
    }
}

}  // namespace Platform::Packages::Build
