#include "Platform/Localization/LocalizationManager.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/Resources.h"
#include "Platform/Localization/LocalizationTableError.h"
#include "Tests/Support/ScratchFolder.h"

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Localization::LocalizationManager;
using Platform::Localization::LocalizationTableError;

namespace {

constexpr const char* kTable = R"({
  "languages": ["zh", "en"],
  "terms": {
    "Common/Hotfix/Init": { "zh": "初始化", "en": "Initialising" },
    "1425": { "zh": "提示" }
  }
})";

class LocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { LocalizationManager::Reset(); }
    void TearDown() override { LocalizationManager::Reset(); }
};

TEST_F(LocalizationManagerTest, LooksUpInCurrentLanguageAndFallsBackToDefault) {
    LocalizationManager::LoadTableFromText(kTable);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "zh");
    EXPECT_EQ(LocalizationManager::GetTranslation("Common/Hotfix/Init"), "初始化");

    LocalizationManager::SetCurrentLanguage("en");
    EXPECT_EQ(LocalizationManager::GetTranslation("Common/Hotfix/Init"), "Initialising");
    // "1425" has no English text: the default language's text stands in.
    EXPECT_EQ(LocalizationManager::GetTranslation("1425"), "提示");
}

TEST_F(LocalizationManagerTest, DefaultLanguageMemberSelectsTheStartingLanguage) {
    LocalizationManager::LoadTableFromText(R"({"languages":["zh","en"],"defaultLanguage":"en",
                                       "terms":{"t":{"zh":"中","en":"E"}}})");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en");
    EXPECT_EQ(LocalizationManager::GetTranslation("t"), "E");
}

TEST_F(LocalizationManagerTest, MissingTermGivesTheTermWithOneWarning) {
    LocalizationManager::LoadTableFromText(kTable);
    LogCapture log;
    EXPECT_EQ(LocalizationManager::GetTranslation("Common/Hotfix/Nope"), "Common/Hotfix/Nope");
    EXPECT_EQ(LocalizationManager::GetTranslation("Common/Hotfix/Nope"), "Common/Hotfix/Nope");
    EXPECT_FALSE(LocalizationManager::HasTerm("Common/Hotfix/Nope"));
    auto warnings = log.Lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Common/Hotfix/Nope"), std::string::npos);
}

TEST_F(LocalizationManagerTest, BadTablesAreRefusedAndKeepTheCurrentOne) {
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"not JSON", "{\"languages\": [\"zh\""},
        {"not an object", "[1, 2]"},
        {"no languages", R"({"terms":{}})"},
        {"empty languages", R"({"languages":[],"terms":{}})"},
        {"language not a text", R"({"languages":["zh", 3],"terms":{}})"},
        {"language twice", R"({"languages":["zh","zh"],"terms":{}})"},
        {"unlisted default", R"({"languages":["zh"],"defaultLanguage":"fr","terms":{}})"},
        {"no terms", R"({"languages":["zh"]})"},
        {"term not an object", R"({"languages":["zh"],"terms":{"a":"x"}})"},
        {"unlisted language in term", R"({"languages":["zh"],"terms":{"a":{"fr":"x"}}})"},
        {"text not a text", R"({"languages":["zh"],"terms":{"a":{"zh":5}}})"},
    };
    LocalizationManager::LoadTableFromText(kTable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(LocalizationManager::LoadTableFromText(c.json), LocalizationTableError);
        EXPECT_EQ(LocalizationManager::GetTranslation("Common/Hotfix/Init"), "初始化");
    }
}

TEST_F(LocalizationManagerTest, UnknownLanguageIsRefused) {
    LocalizationManager::LoadTableFromText(kTable);
    EXPECT_THROW(LocalizationManager::SetCurrentLanguage("fr"), std::invalid_argument);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "zh");
}

TEST_F(LocalizationManagerTest, FirstLookupLoadsTheShippedTableOnce) {
    TestSupport::ScratchFolder root{"localization-test"};
    std::filesystem::create_directories(root / "Localization");
    std::ofstream(root / "Localization" / "Terms.json") << kTable;
    Platform::Engine::Resources::SetRoot(root.Path());

    EXPECT_FALSE(LocalizationManager::HasTable());
    EXPECT_EQ(LocalizationManager::GetTranslation("Common/Hotfix/Init"), "初始化");
    EXPECT_TRUE(LocalizationManager::HasTable());
}

TEST_F(LocalizationManagerTest, WithoutAnyTableTheTermItselfIsShown) {
    TestSupport::ScratchFolder root{"localization-test"};
    Platform::Engine::Resources::SetRoot(root.Path());
    LogCapture log;
    EXPECT_EQ(LocalizationManager::GetTranslation("1426"), "1426");
    EXPECT_EQ(LocalizationManager::GetTranslation("1427"), "1427");
    EXPECT_FALSE(LocalizationManager::HasTable());
    // One line for the absent table, one per missing term.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 3u);
}

}  // namespace
