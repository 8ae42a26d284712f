#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Scripts/Base/Tool/CalculateFlag.h"
#include "Scripts/Base/Tool/ConstPath.h"
#include "Scripts/Base/Tool/ConstStr.h"
#include "Scripts/Base/Tool/MySuffix.h"
#include "Tests/Scripts/Base/FoundationTestApp.h"

namespace {

// ConstPath computes its paths once per process, at its first use: every test
// here sees the folders of the environment set up before that use.
class ConstPathTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app = std::make_unique<FoundationTestApp>(); }
    static void TearDownTestSuite() { app.reset(); }

    static std::string Persistent() { return app->Profile().persistentDataPath.string(); }

    static inline std::unique_ptr<FoundationTestApp> app;
};

TEST_F(ConstPathTest, ComputedPathsComeFromTheApplicationFolders) {
    const std::string persistent = Persistent();
    EXPECT_EQ(ConstPath::WriteRootDir(), persistent + "/");
    EXPECT_EQ(ConstPath::RESOURCE_DIR(), ConstPath::WriteRootDir());
    EXPECT_EQ(ConstPath::FileRootDir(), persistent + "/Res/");
    EXPECT_EQ(ConstPath::SaveSongDir(), persistent + "/Res/Audio/Music/");
    EXPECT_EQ(ConstPath::STREAM_ASSETS_DIR(), app->Profile().streamingAssetsPath.string() + "/");
    EXPECT_EQ(ConstPath::Save::SAVE_DIR(), persistent + "/Save/");
    EXPECT_EQ(ConstPath::SaveDebugPath(), persistent + "/Save/Debug");
    EXPECT_EQ(ConstPath::EditorPrefabDir(), "Res/Editor/Prefab/");
}

TEST_F(ConstPathTest, BaseDirJoinsCacheAndProductThenEndsInOneBackslash) {
    const std::string expected = app->Profile().temporaryCachePath.string() + "/FoundationTest\\";
    EXPECT_EQ(ConstPath::BASE_DIR(), expected);
    EXPECT_FALSE(ConstPath::BASE_DIR().ends_with("\\\\"));
}

TEST_F(ConstPathTest, OverwritingASettablePathLeavesThoseComputedFromIt) {
    const std::string editorDir = ConstPath::EditorDir();
    const std::string editorPrefabDir = ConstPath::EditorPrefabDir();
    ConstPath::SetEditorDir("Elsewhere/");
    EXPECT_EQ(ConstPath::EditorDir(), "Elsewhere/");
    EXPECT_EQ(ConstPath::EditorPrefabDir(), editorPrefabDir);
    ConstPath::SetEditorDir(editorDir);
}

TEST(ConstTablesTest, TextsWithControlAndQuoteCharacters) {
    EXPECT_EQ(ConstStr::Enter, "\x0D\x0A");
    EXPECT_EQ(ConstStr::PropertyFlag, std::string(1, '"') + ":");
    EXPECT_EQ(ConstStr::DirFlag.size(), 1u);
    EXPECT_EQ(ConstStr::DirFlag.front(), '\\');
    EXPECT_EQ(ConstStr::StrEndEnter, std::string(1, '"') + "\x0D\x0A");
    EXPECT_EQ(ConstStr::Space2, "  ");
    EXPECT_EQ(ConstPath::LANGUAGE_IMAGE_PATH.back(), '|');
    EXPECT_EQ(MySuffix::BUF_EXCEL, "~$");
}

TEST(ConstTablesTest, CalculateFlagSignsStartAsOperatorsAndCanBeReplaced) {
    EXPECT_EQ(CalculateFlag::Plus, "+");
    EXPECT_EQ(CalculateFlag::Minus(), "-");
    EXPECT_EQ(CalculateFlag::Multiple(), "*");
    EXPECT_EQ(CalculateFlag::Division(), "/");
    CalculateFlag::SetDivision("÷");
    EXPECT_EQ(CalculateFlag::Division(), "÷");
    CalculateFlag::SetDivision("/");
}

}  // namespace
