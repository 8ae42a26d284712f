// The README's walkthrough for an app folder of one's own, run as it is written:
// its shell blocks, in order, with only the settings of its first block (where
// the repository, the build and the work folder are, and the server's ports)
// pointed at this build, a scratch folder and free ports. The programs run as
// child processes on loopback, bounded by the watchdog here and the server's
// lifetime.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Support/ChildProgram.h"
#include "Tests/Support/FreeLoopbackPorts.h"
#include "Tests/Support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::ScratchFolder;

// The text of one "## " section of a Markdown file, without its heading.
std::string Section(const std::string& markdown, const std::string& heading) {
    const auto start = markdown.find("\n## " + heading + "\n");
    if (start == std::string::npos) return "";
    const auto body = markdown.find('\n', start + 1) + 1;
    const auto end = markdown.find("\n## ", body);
    return markdown.substr(body, end == std::string::npos ? std::string::npos : end - body);
}

// The lines of every ```sh block, in order, without the block's indentation.
std::vector<std::string> ShellLines(const std::string& markdown) {
    std::vector<std::string> lines;
    std::istringstream in(markdown);
    std::optional<std::size_t> indent;  // set inside a block
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(' ');
        const std::string text = first == std::string::npos ? "" : line.substr(first);
        if (!indent && text == "```sh") {
            indent = first;
        } else if (indent && text == "```") {
            indent.reset();
        } else if (indent) {
            lines.push_back(line.size() > *indent ? line.substr(*indent) : "");
        }
    }
    return lines;
}

TEST(ReadmeWalkthroughTest, TheOwnAppFolderStepsEndInTheGameScene) {
    ScratchFolder scratch("readme-walkthrough");
    const std::string readme = ScratchFolder::ReadText(fs::path(RUNTIME_SOURCE_DIR) / "README.md");
    const std::vector<std::string> steps = ShellLines(Section(readme, "Running the launcher on an app folder of your own"));
    ASSERT_FALSE(steps.empty()) << "no shell steps in the README's walkthrough";

    const int port = TestSupport::FindFreeLoopbackPorts(4);
    std::map<std::string, std::string> settings = {{"REPO", RUNTIME_SOURCE_DIR},
                                                   {"BUILD", RUNTIME_BINARY_DIR},
                                                   {"WORK", (scratch / "my-app").string()},
                                                   {"PORT", std::to_string(port)}};
    // Stops at the first failing step; the server started in the background goes with the script.
    std::string script = "set -euo pipefail\ntrap 'kill $(jobs -p) 2>/dev/null || true' EXIT\n";
    for (const std::string& line : steps) {
        const auto equals = line.find('=');
        const std::string name = equals == std::string::npos ? "" : line.substr(0, equals);
        if (const auto setting = settings.find(name); setting != settings.end()) {
            script += name + "='" + setting->second + "'\n";
            settings.erase(setting);
        } else {
            script += line + "\n";
        }
    }
    ASSERT_TRUE(settings.empty()) << "the walkthrough no longer sets " << settings.begin()->first;
    ScratchFolder::WriteText(scratch / "walkthrough.sh", script);

    const auto run = TestSupport::RunChildProgram({"/bin/bash", (scratch / "walkthrough.sh").string()},
                                                  scratch / "output.txt", std::chrono::seconds(100));
    const auto keep = [&] {
        scratch.Keep();
        return "script and its folder kept in " + scratch.Path().string() + "\n" + run.output;
    };
    ASSERT_EQ(run.exitCode, 0) << keep();
    EXPECT_NE(run.output.find("[launcher] the game runs: Music Game Demo (scene \"AppScene\")"), std::string::npos)
        << keep();
    const std::string log = ScratchFolder::ReadText(scratch / "my-app/app/Data/Persistent/Logs/launcher.log");
    EXPECT_NE(log.find("场景加载成功：Assets/Scenes/AppScene.scene"), std::string::npos) << keep();
    EXPECT_FALSE(fs::exists(scratch / "my-app/server/ports.txt")) << "the server did not stop";
}

}  // namespace
