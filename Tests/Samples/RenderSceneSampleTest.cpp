// The render sample program writes a PNG of its scene: the effects and the
// meshes leave a varied image, and bad sizes are refused. Its command line
// answers as every program's does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "Platform/Engine/GccFalsePositives.h"
#include "Platform/Render/PngImage.h"
#include "Tests/Support/ChildProgram.h"
#include "Tests/Support/ScratchFolder.h"

namespace {

const std::string kProgram = std::string(RUNTIME_BINARY_DIR) + "/Samples/RenderScene";

// Returns the status from std::system, which is not the plain exit code, so callers only compare
// it with 0. The arguments pass through a shell, which is why paths are put in single quotes.
int RunSample(const std::string& arguments) { return std::system((kProgram + " " + arguments + " > /dev/null 2>&1").c_str()); }

TEST(RenderSceneSampleTest, WritesAVariedImageOfTheAskedSize) {
    TestSupport::ScratchFolder folder("render-sample");
    const auto out = folder / "scene.png";
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
    ASSERT_EQ(RunSample("'" + out.string() + "' 72 128"), 0);
    RUNTIME_GCC_FALSE_POSITIVE_END
    const Platform::Render::Texture image = Platform::Render::ReadPng(out);
    EXPECT_EQ(image.width(), 72);
    EXPECT_EQ(image.height(), 128);
    // Starting from the opposite ends lets the first pixel set both values. An image of one colour
    // would give a difference of 0.
    float lowest = 1.0f, highest = 0.0f;
    for (const glm::vec4& pixel : image.Pixels()) {
        lowest = std::min(lowest, pixel.r);
        highest = std::max(highest, pixel.r);
    }
    EXPECT_GT(highest - lowest, 0.3f);  // boxes, floor and sky, not one flat colour
}

TEST(RenderSceneSampleTest, RefusesSizesOutOfRange) {
    TestSupport::ScratchFolder folder("render-sample");
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
    EXPECT_NE(RunSample("'" + (folder / "x.png").string() + "' 0 10"), 0);
    RUNTIME_GCC_FALSE_POSITIVE_END
    EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
}

TEST(RenderSceneSampleTest, CommandLineHelpsRefusesAndWritesOnlyWhereItIsTold) {
    TestSupport::ScratchFolder folder("render-sample");
    // Takes the arguments by value, so putting the program in front does not alter the table of
    // cases. Standard output and errors go to separate files because the cases check them apart.
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), kProgram);
        return TestSupport::RunChildProgramWithErrorsApart(args, folder / "out.txt", folder / "err.txt",
                                                           std::chrono::seconds(60));
    };
    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        // An empty piece is found in any text, so it checks nothing by itself.
        std::string stdoutPiece;
        std::string stderrPiece;
    } cases[] = {
        {"help", {"--help"}, 0, "RenderScene [--out=FILE]", ""},
        {"short help", {"-h"}, 0, "--width=N", ""},
        {"version", {"--version"}, 0, "RenderScene 0.9.0\n", ""},
        {"unknown option", {"--colour"}, 2, "", "RenderScene: unknown option --colour; see --help\n"},
        {"bad size", {"--width", "0"}, 2, "", "--width must be a whole number from 1 to 8192"},
        {"missing folder", {"--out", (folder / "no/such/scene.png").string()}, 1, "", "create it first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output << result.errorOutput;
        EXPECT_NE(result.output.find(c.stdoutPiece), std::string::npos) << result.output;
        EXPECT_NE(result.errorOutput.find(c.stderrPiece), std::string::npos) << result.errorOutput;
        // For refusals the empty stdoutPiece would match any output, so silence on standard output
        // needs its own check.
        if (c.exitCode != 0) {
            EXPECT_EQ(result.output, "");
        }
    }
    // The path is relative: a program that took --help for a file name would write into the
    // current folder, not the scratch folder.
    EXPECT_FALSE(std::filesystem::exists("--help")) << "help wrote an image";
    EXPECT_FALSE(std::filesystem::exists(folder / "no")) << "a missing folder was made";

    // The image gets the usual mode of a new file under the umask, not a private one.
    const mode_t before = ::umask(022);
    // The child inherits the umask, which belongs to the whole process, so it is put back before
    // an assertion can leave the test. The arguments cover both spellings, --width=16 and --height
    // 16.
    const auto written = run({"--out", (folder / "scene.png").string(), "--width=16", "--height", "16"});
    ::umask(before);
    ASSERT_EQ(written.exitCode, 0) << written.errorOutput;
    struct stat info {};
    ASSERT_EQ(::stat((folder / "scene.png").c_str(), &info), 0);
    // A new file is usually asked for with 0666, and the umask 022 takes away write permission for
    // group and others: 0644. A temporary file created as 0600 and then renamed would fail here.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(Platform::Render::ReadPng(folder / "scene.png").width(), 16);
}

}  // namespace
