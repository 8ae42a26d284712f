/*
 * Runs the package tool's commands and turns their outcome into an exit code. Run first splits
 * "--option=value" words, then passes the words to the command named by the first one. Problems
 * with the command line are thrown as UsageProblem, other failures as standard exceptions, and Run
 * is the one place that catches both and prints them. For a build, the options are checked before
 * the key file is read or PackageBuilder is called, so a mistyped command line leaves the out
 * folder untouched.
 */
#include "Platform/Packages/Build/PackageToolCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>

#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Platform/Packages/PackageError.h"

namespace Platform::Packages::Build {

namespace {

// Deliberately not derived from std::exception: Run's handlers tell a usage error (exit code 2,
// command lines shown) from a failed command (exit code 1) by the type thrown.
struct UsageProblem {
    std::string message;
};

// args[0] is the command word itself, so two file names make three words. Only the public key is
// printed; the secret one goes to its file alone.
int Keygen(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 3) throw UsageProblem{"keygen takes a secret key file and a public key file"};
    const auto keys = PackageKeys::Generate();
    PackageKeys::WriteKeyFiles(keys, args[1], args[2]);
    out << "public key " << keys.PublicKeyHex() << "\n";
    return PackageToolCommand::Done;
}

// Folders are kept apart from the other options because the map holds one value per option and a
// second one is refused.
struct BuildArguments {
    std::map<std::string, std::string> values;
    std::vector<std::string> folders;  // --folder may be given several times
};

// Reads the words after the command as option and value pairs, then checks that the set is
// complete. Presence is all that is checked for the required options: "--name=" arrives as an
// empty value and passes here. Folders are also checked for form.
BuildArguments BuildOptions(const std::vector<std::string>& args) {
    static const std::vector<std::string> required = {"--name", "--version", "--source", "--out", "--key"};
    static const std::vector<std::string> optional = {"--sequence"};
    BuildArguments parsed;
    auto& values = parsed.values;
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        const bool isFolder = option == "--folder";
        const bool known = std::find(required.begin(), required.end(), option) != required.end() ||
                           std::find(optional.begin(), optional.end(), option) != optional.end();
        // Tested before the missing value, so an unknown last word is reported as unknown rather
        // than as lacking a value.
        if (!isFolder && !known) {
            throw UsageProblem{"unknown option " + option};
        }
        // The last option has no word after it when the count is odd: for "build --name", i is 1
        // and args.size() is 2.
        if (i + 1 >= args.size()) throw UsageProblem{option + " needs a value"};
        if (isFolder) {
            parsed.folders.push_back(args[i + 1]);
        } else if (!values.emplace(option, args[i + 1]).second) {
            throw UsageProblem{option + " is given twice"};
        }
    }
    for (const auto& option : required) {
        if (!values.contains(option)) throw UsageProblem{"build needs " + option};
    }
    if (parsed.folders.empty()) {
        throw UsageProblem{"build needs at least one --folder: the content-server folder the package is served "
                           "under (e.g. 1.0.0/Android); the app refuses a package that does not name its folder"};
    }
    // Checking here makes a bad folder a usage error, reported before any file is read. The
    // message shows at most 80 bytes of it.
    for (const auto& folder : parsed.folders) {
        if (const auto problem = PackageBuilder::FolderProblem(folder)) {
            throw UsageProblem{"--folder \"" + folder.substr(0, 80) + "\" " + *problem};
        }
    }
    return parsed;
}

// Accepts digits only, from 1 up to the largest 64-bit signed number; whether the number fits the
// out folder is left to PackageBuilder.
std::int64_t SequenceArgument(const std::string& text) {
    std::int64_t sequence = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), sequence);
    // from_chars stops at the first character that is no digit, so the end test is what refuses
    // "12x". A number too large sets error; "0" and "-3" parse well and fail the last test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || sequence < 1) {
        throw UsageProblem{"--sequence takes a whole number from 1 up, not \"" + text + "\""};
    }
    return sequence;
}

int BuildPackage(const std::vector<std::string>& args, std::ostream& out) {
    // BuildOptions has made sure that the five required options are present, so the lookups with
    // [] below find them and add no empty entries.
    auto parsed = BuildOptions(args);
    auto& values = parsed.values;
    PackageBuildOptions options;
    options.folders = std::move(parsed.folders);
    options.name = values["--name"];
    options.version = values["--version"];
    options.sourceRoot = values["--source"];
    options.outFolder = values["--out"];
    // Tested with contains because [] would add an empty value, which SequenceArgument refuses.
    // Left unset, the builder picks the next number.
    if (values.contains("--sequence")) options.sequence = SequenceArgument(values["--sequence"]);
    // Read after the sequence is parsed, so a bad number is reported without the key file being
    // opened.
    options.secretKey = PackageKeys::ReadSecretKey(values["--key"]);
    const auto result = PackageBuilder::Build(options);
    // The count of new bundles can be lower than the total, since bundles the out folder held
    // already are not counted. The publish number is printed because a later build into a fresh
    // folder may need it for --sequence.
    out << "built " << options.name << " " << options.version << ": " << result.manifest.Bundles().size()
        << " bundles (" << result.bundlesWritten << " new), " << result.manifest.TotalBytes() << " bytes, publish "
        << result.manifest.Sequence() << ", in " << options.outFolder.string() << "\n";
    return PackageToolCommand::Done;
}

// "--name=value" as the two words "--name" "value": both forms are accepted.
std::vector<std::string> SplitEqualsForms(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    for (const std::string& arg : args) {
        const auto equals = arg.find('=');
        // Only words starting with "--" are split, and only at the first '=': "--key=a=b" becomes
        // "--key" and "a=b", while a path such as "x=y" stays whole.
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            words.push_back(arg.substr(0, equals));
            words.push_back(arg.substr(equals + 1));
        } else {
            words.push_back(arg);
        }
    }
    return words;
}

}  // namespace

// Kept apart from the long help so that a usage error can print these lines alone.
constexpr const char* CommandLines = R"(usage:
  PackageTool keygen <secret-key-file> <public-key-file>
  PackageTool build --name N --version V --source DIR --out DIR --key SECRETFILE --folder F
                    [--folder F]... [--sequence S]
)";

std::string PackageToolCommand::Usage() {
    // The raw string opens with a line break, which leaves a blank line after the command lines.
    return std::string(CommandLines) + R"(
keygen makes the publisher's Ed25519 key pair. The secret key file (kept 0600) signs
packages; the public key file holds 64 hex digits, which go into the app's build settings
as "packagePublicKey".

build writes one package version into --out: N.version (the version text),
N_V.manifest, N_V.hash, N_V.sig (the manifest's signature) and the bundles, named by
their content hash. A later version can be built into the same folder.

Publish sequence: each build is numbered one above the latest in its --out folder, so
every output folder counts on its own (1, 2, 3, ...). The app keeps the highest number
it adopted from each content-server folder and refuses a lower one from that folder: to
go back, build the old content as a new version. A folder the app never fetched from
(a new app version's, or the Pre folder of a device joining the whitelist) takes any
number, so a new app version's folder may start again at 1. --sequence S sets the
number instead: when a fresh output folder continues a content-server folder already
served (a clean build machine), give S above the number last published there (each
build prints its number). S must also be above every other version's number in --out.

--folder (at least one; repeatable) names a content-server folder the package is served
under, as below and relative to the server's root (e.g. 1.0.0/Android, 1.0.0/AndroidPre,
Music/Android; 1.0.0/ and Music/ on platforms without a platform folder). The app refuses
a manifest fetched from a folder it does not name, so one channel's packages cannot stand
in for another's. A folder the app could never ask for (absolute, with "." or ".."
segments, empty segments, backslashes or characters other than letters, digits, '.',
'_', '-' and '/') is refused.

Where the output goes: the client asks the content server for each file of a package
in that package's folder, on the main host and else on the backup host (the hosts come
from the game service's version-check reply):
  BasePackage     https://HOST/<app version>/<platform>/<file>
  HotfixPackage   https://HOST/Music/<platform>/<file>
<platform> is Android (iOS on an iPhone), with Pre appended on whitelisted devices.
For app version 1.0.0 on Android, build straight into a folder served as https://HOST/:
  PackageTool build --name BasePackage --version 2025-01-01-1200 --source base
                    --out cdn/1.0.0/Android --key package.key --folder 1.0.0/Android
  PackageTool build --name HotfixPackage --version 2025-01-01-1200 --source hotfix
                    --out cdn/Music/Android --key package.key --folder Music/Android
(one command each, on one line; --source names a folder that holds an Assets/ folder).
)";
}

// Reports failures through err and the exit code. The check for no words must come first, since
// the lines after it read args[0].
int PackageToolCommand::Run(const std::vector<std::string>& commandLine, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> args = SplitEqualsForms(commandLine);
    try {
        if (args.empty()) throw UsageProblem{"no command given"};
        if (args[0] == "keygen") return Keygen(args, out);
        if (args[0] == "build") return BuildPackage(args, out);
        if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
            // Help that was asked for is a success and goes to out; the short form printed for a
            // mistake goes to err.
            out << Usage();
            return Done;
        }
        throw UsageProblem{"unknown command " + args[0]};
    } catch (const UsageProblem& problem) {
        // The command lines come first so that the actual problem is the last thing shown.
        err << CommandLines << "PackageTool: " << problem.message << "; see --help\n";
        return UsageError;
    } catch (const std::exception& error) {
        err << "PackageTool: " << error.what() << "\n";
        return Failed;
    }
}

}  // namespace Platform::Packages::Build
