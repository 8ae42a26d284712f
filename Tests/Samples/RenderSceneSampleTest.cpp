// The render sample program writes a PNG of its scene: the effects and the
// meshes leave a varied image, and bad sizes are refused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <string>

#include "Platform/Engine/GccFalsePositives.h"
#include "Platform/Render/PngImage.h"
#include "Tests/Support/ScratchFolder.h"

namespace {

const std::string kProgram = std::string(RUNTIME_BINARY_DIR) + "/Samples/RenderScene";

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

}  // namespace
