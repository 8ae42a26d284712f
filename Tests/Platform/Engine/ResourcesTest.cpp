/*
 * Checks how assets are found by a path without extension, parsed into settings and refused when
 * the path leaves the root. SetUp writes sample files into a scratch folder and points Resources
 * at it; TearDown clears that root, which is static state shared by all tests in the process. Bad
 * content and bad paths give an empty result plus an error in the captured log, while an asset
 * that does not exist gives the empty result alone.
 */
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "Tests/Support/ScratchFolder.h"

namespace EngineTests {
namespace {

struct Settings {
    int playMode = 0;
    std::string store;
};

// at throws when a key is absent and get_to throws when the type does not fit. Shape.json, with
// text in playMode, fails this way, and LoadSettings has to turn the exception into an empty
// result.
void from_json(const nlohmann::json& json, Settings& settings) {
    json.at("playMode").get_to(settings.playMode);
    json.at("store").get_to(settings.store);
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Res/Config");
        Write("BuildSettings.json", R"({ "playMode": 2, "store": "https://store.example/app" })");
        Write("Res/Config/Cfg.txt", "key=1\n");
        Write("Both.txt", "from txt");
        Write("Both.json", "{}");
        // The explicit length keeps the zero byte; a string built from the literal alone would end
        // after its first byte.
        Write("Blob.bytes", std::string("\x01\x00\x02", 3));
        Write("Broken.json", "{ not json");
        Write("Shape.json", R"({ "playMode": "two" })");
        Resources::SetRoot(root.Path());
    }
    void TearDown() override {
        Resources::SetRoot({});
    }
    void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(root / path, std::ios::binary) << bytes;
    }

    TestSupport::ScratchFolder root{"engine-resources"};
    LogCapture log;
};

TEST_F(ResourcesTest, LoadsTextAssetsByResourcePathInExtensionOrder) {
    EXPECT_EQ(Resources::LoadText("Res/Config/Cfg"), "key=1\n");
    // Both.txt and Both.json match this path, and the text file wins.
    EXPECT_EQ(Resources::LoadText("Both"), "from txt");
    EXPECT_EQ(Resources::LoadText("Blob"), std::string("\x01\x00\x02", 3));
    EXPECT_EQ(Resources::LoadText("BuildSettings")->front(), '{');
    EXPECT_EQ(Resources::LoadText("Missing"), std::nullopt);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << "a missing asset is simply absent";
}

TEST_F(ResourcesTest, LoadsSettingsAssetsThroughFromJson) {
    auto settings = Resources::LoadSettings<Settings>("BuildSettings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->playMode, 2);
    EXPECT_EQ(settings->store, "https://store.example/app");
    EXPECT_EQ(Resources::LoadSettings<Settings>("Missing").has_value(), false);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());

    EXPECT_FALSE(Resources::LoadSettings<Settings>("Broken"));
    EXPECT_FALSE(Resources::LoadSettings<Settings>("Shape"));
    // One error is for text that is not JSON, the other for valid JSON of the wrong shape.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 2u);
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRejected) {
    const std::string outside = root.Path().filename().string() + "-outside";
    // The file really exists next to the root, so an empty result cannot be explained by a missing
    // file.
    std::ofstream(root.Path().parent_path() / (outside + ".txt")) << "secret";
    // The second path first enters Res: one step up returns to the root and the next one leaves
    // it. The others are an absolute path, an empty one and one with backslashes.
    const std::string paths[] = {"../" + outside, "Res/../../" + outside, "/etc/hostname", "", "Res\\Config\\Cfg"};
    for (const std::string& path : paths) {
        // Cleared for each path, so a line logged for an earlier one cannot satisfy the check.
        log.Clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_FALSE(Resources::LoadJson(path)) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "rejected resource path")) << path;
    }
    std::filesystem::remove(root.Path().parent_path() / (outside + ".txt"));
}

}  // namespace
}  // namespace EngineTests
