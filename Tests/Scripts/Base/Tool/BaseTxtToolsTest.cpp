#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Platform/Engine/GccFalsePositives.h"
#include "Platform/Engine/Log.h"
#include "Platform/Storage/SaveFileStore.h"
#include "Platform/Storage/StorageError.h"
#include "Scripts/Base/Tool/BaseTxtTools.h"
#include "Scripts/Base/Tool/FoundationErrors.h"
#include "Tests/Scripts/Base/FoundationTestApp.h"
#include "Tests/Scripts/Base/Tool/BaseTxtToolsTestAccess.h"

namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Storage::SaveFileStore;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kDebugUrl = "https://debug.example";
const std::string kPreUrl = "https://pre.example";
const std::string kReleaseUrl = "https://release.example";
const std::string kBackupUrl = "https://backup.example";
const std::string kAuditorUrl = "https://auditor.example";

const std::string kEnvironments =
    "DebugAppId = 100\n"
    "DebugAppSecret = \"debug-secret\"\n"
    "DebugAppUrl = \"" +
    kDebugUrl +
    "\"\n"
    "PreReleaseAppId = 200\n"
    "PreReleaseAppSecret = \"pre-secret\"\n"
    "PreReleaseAppUrl = \"" +
    kPreUrl +
    "\"\n"
    "ReleaseAppSecret = \"release-secret\"\n"
    "ReleaseAppUrl = \"" +
    kReleaseUrl + "\"\n";
const std::string kReleaseId = "ReleaseAppId = 300\n";
const std::string kBackup = "ReleaseAppBackUpUrl = \"" + kBackupUrl + "\"\n";

// What Init selected, as the getters report it.
struct Selection {
    std::int32_t appId = 0;
    std::optional<std::string> appSecret;
    std::optional<std::string> url;
    std::optional<std::string> backUpUrl;
    std::int32_t dynamicAppId = 0;
    std::optional<std::string> dynamicAppSecret;
    std::optional<std::string> dynamicUrl;
    bool persisted = false;

    static Selection Current() {
        return {BaseTxtTools::GetAppId(true),   BaseTxtTools::GetAppSecret(true),
                BaseTxtTools::GetAppUrl(true),  BaseTxtTools::GetAppBackUpUrl(),
                BaseTxtTools::GetAppId(false),  BaseTxtTools::GetAppSecret(false),
                BaseTxtTools::GetAppUrl(false), BaseTxtTools::GetPersistedIsAuditor()};
    }
    bool operator==(const Selection&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Selection& s) {
    auto text = [](const std::optional<std::string>& value) { return value ? "\"" + *value + "\"" : "absent"; };
    return out << "{id " << s.appId << ", secret " << text(s.appSecret) << ", url " << text(s.url) << ", backup "
               << text(s.backUpUrl) << ", dynamic id " << s.dynamicAppId << ", dynamic secret "
               << text(s.dynamicAppSecret) << ", dynamic url " << text(s.dynamicUrl) << ", persisted " << s.persisted
               << "}";
}

// The save file as a reviewer installation may have left it.
struct SavedReviewer {
    std::optional<bool> isAuditor;
    std::optional<std::int32_t> devType;
    std::optional<std::string> url;

    void WriteTo(SaveFileStore& store) const {
        if (isAuditor) store.SaveBool("IsAuditor", *isAuditor);
        if (devType) store.SaveInt("AuditorDevType", *devType);
        if (url) store.SaveString("AuditorUrl", *url);
    }
};

class BaseTxtToolsTest : public ::testing::Test {
protected:
    BaseTxtToolsTest() { BaseTxtToolsTestAccess::ResetToProcessStart(); }
    ~BaseTxtToolsTest() override { BaseTxtToolsTestAccess::ResetToProcessStart(); }

    void Setup(const std::string& config, std::int32_t netWorkType) const {
        app.WriteConfig(config);
        app.WriteBuildSettings({{"PlayMode", 2}, {"netWorkType", netWorkType}});
    }

    static SaveFileStore& Store() { return SaveFileStore::Default(); }

    // A folder where the save file should be: it cannot be read, nor set aside.
    void MakeSaveFileUnreadable() const {
        std::filesystem::remove(Store().File());
        std::filesystem::create_directories(Store().File() / "inside");
    }

    FoundationTestApp app;
};

RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wmaybe-uninitialized")  // GCC bug 80635
TEST_F(BaseTxtToolsTest, InitSelectsTheEnvironmentOfTheBuildSettingsOrOfThePersistedReviewer) {
    const std::string fullConfig = kEnvironments + kReleaseId + kBackup;
    const Selection debug{100, "debug-secret", kDebugUrl, std::nullopt, 100, "debug-secret", kDebugUrl, false};
    const Selection release{300, "release-secret", kReleaseUrl, kBackupUrl, 300, "release-secret", kReleaseUrl, false};
    const struct {
        const char* name;
        std::string config;
        std::int32_t netWorkType;
        SavedReviewer saved;
        Selection expected;
        std::vector<std::string> infoLines;
    } cases[] = {
        {"Develop", fullConfig, 0, {}, debug, {}},
        {"PreRelease",
         fullConfig,
         1,
         {},
         {200, "pre-secret", kPreUrl, std::nullopt, 200, "pre-secret", kPreUrl, false},
         {}},
        {"FinalRelease with backup", fullConfig, 2, {}, release, {}},
        {"FinalRelease without backup",
         kEnvironments + kReleaseId,
         2,
         {},
         {300, "release-secret", kReleaseUrl, std::nullopt, 300, "release-secret", kReleaseUrl, false},
         {}},
        {"environment 3 reads no key", fullConfig, 3, {}, {}, {}},
        {"environment -1 reads no key", fullConfig, -1, {}, {}, {}},
        {"id key missing",
         kEnvironments + kBackup,
         2,
         {},
         {-1, "release-secret", kReleaseUrl, kBackupUrl, -1, "release-secret", kReleaseUrl, false},
         {}},
        {"id of ten digits lands in the long table",
         kEnvironments + kBackup + "ReleaseAppId = 1234567890\n",
         2,
         {},
         {-1, "release-secret", kReleaseUrl, kBackupUrl, -1, "release-secret", kReleaseUrl, false},
         {}},
        {"reviewer with PreRelease and an address",
         fullConfig,
         2,
         {true, 1, kAuditorUrl},
         {200, "pre-secret", kAuditorUrl, kAuditorUrl, 200, "pre-secret", kAuditorUrl, true},
         {"[BaseTxtTools] 使用持久化的审核员 DevType: PreRelease",
          "[BaseTxtTools] 使用持久化的审核员 URL: " + kAuditorUrl}},
        {"reviewer with an empty address",
         fullConfig,
         2,
         {true, 1, ""},
         {200, "pre-secret", kReleaseUrl, kBackupUrl, 200, "pre-secret", kReleaseUrl, true},
         {"[BaseTxtTools] 使用持久化的审核员 DevType: PreRelease"}},
        {"reviewer flag false is ignored", fullConfig, 2, {false, 0, kAuditorUrl}, release, {}},
        {"reviewer flag alone",
         fullConfig,
         2,
         {true, std::nullopt, std::nullopt},
         {300, "release-secret", kReleaseUrl, kBackupUrl, 300, "release-secret", kReleaseUrl, true},
         {}},
        {"reviewer environment outside the enumeration",
         fullConfig,
         0,
         {true, 7, std::nullopt},
         {100, "debug-secret", kDebugUrl, std::nullopt, 100, "debug-secret", kDebugUrl, true},
         {"[BaseTxtTools] 使用持久化的审核员 DevType: 7"}},
    };
    for (const auto& c : cases) {
        BaseTxtToolsTestAccess::ResetToProcessStart();
        std::filesystem::remove(Store().File());
        Setup(c.config, c.netWorkType);
        c.saved.WriteTo(Store());

        LogCapture log;
        EXPECT_TRUE(BaseTxtTools::Init()) << c.name;
        EXPECT_EQ(Selection::Current(), c.expected) << c.name;
        EXPECT_EQ(log.AllLines(), c.infoLines) << c.name;
        EXPECT_EQ(log.Lines(LogLevel::Info), c.infoLines) << c.name;
    }
}
RUNTIME_GCC_FALSE_POSITIVE_END

TEST_F(BaseTxtToolsTest, InitKeepsWhatItDoesNotSelectAgain) {
    Setup(kEnvironments + kReleaseId + kBackup, 2);
    BaseTxtTools::Init();
    const Selection release = Selection::Current();

    // Another environment number: nothing is read, the release set stays.
    Setup(kEnvironments + kReleaseId + kBackup, 3);
    BaseTxtTools::Init();
    EXPECT_EQ(Selection::Current(), release);

    // Release again without the backup key: the backup address is not cleared.
    Setup(kEnvironments + kReleaseId, 2);
    BaseTxtTools::Init();
    EXPECT_EQ(BaseTxtTools::GetAppBackUpUrl(), kBackupUrl);

    // The store is emptied and read again every time.
    Setup("Only = 1\n", 3);
    BaseTxtTools::Init();
    EXPECT_EQ(BaseTxtTools::GetInt("Only"), 1);
    EXPECT_EQ(BaseTxtTools::GetInt("DebugAppId"), -1);
}

TEST_F(BaseTxtToolsTest, InitFailuresReachTheCallerAndKeepWhatWasReadBefore) {
    // No build settings: the configuration is read, then Init fails.
    app.WriteConfig("Count = 4\n");
    EXPECT_THROW(BaseTxtTools::Init(), MissingAssetError);
    EXPECT_EQ(BaseTxtTools::GetInt("Count"), 4);

    // A bad line: the lines before it stay.
    Setup("Count = 5\nBroken = 5--late\nAfter = 1\n", 2);
    EXPECT_THROW(BaseTxtTools::Init(), FormatError);
    EXPECT_EQ(BaseTxtTools::GetInt("Count"), 5);
    EXPECT_EQ(BaseTxtTools::GetInt("After"), -1);

    // An unreadable save file: the environment is already selected.
    Setup(kEnvironments + kReleaseId, 2);
    MakeSaveFileUnreadable();
    EXPECT_THROW(BaseTxtTools::Init(), Platform::Storage::ReadError);
    EXPECT_EQ(BaseTxtTools::GetAppId(true), 300);

    // An unquoted address is not a value the reader knows.
    Setup("DebugAppUrl = https://debug.example\n", 0);
    EXPECT_THROW(BaseTxtTools::Init(), FormatError);

    // No configuration text at all is said as such, not found out later as an empty address.
    std::filesystem::remove(Platform::Engine::Resources::Root() / "Res/Config/Cfg.txt");
    try {
        BaseTxtTools::Init();
        ADD_FAILURE() << "Init read a configuration that is not there";
    } catch (const MissingAssetError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("the configuration text \"Res/Config/Cfg\" is missing"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Res/Config/Cfg.txt"));
    }
}

TEST_F(BaseTxtToolsTest, TypedLookupsNeedTheFirstInitThenForwardToTheStore) {
    EXPECT_THROW(BaseTxtTools::GetInt("Any"), InvalidStateError);
    EXPECT_THROW(BaseTxtTools::GetStr("Any"), InvalidStateError);

    Setup(
        "Flag = true\nCount = 3\nBig = 12345678901\nRatio = 0.5\nName = \"n\"\n"
        "Flags = {true}\nInts = {1}\nLongs = {12345678901}\nFloats = {0.5}\nNames = {\"a\"}\n",
        3);
    BaseTxtTools::Init();
    EXPECT_TRUE(BaseTxtTools::GetBool("Flag"));
    EXPECT_EQ(BaseTxtTools::GetInt("Count"), 3);
    EXPECT_EQ(BaseTxtTools::GetLong("Big"), 12345678901LL);
    EXPECT_FLOAT_EQ(BaseTxtTools::GetFloat("Ratio"), 0.5f);
    EXPECT_EQ(BaseTxtTools::GetStr("Name"), "n");
    EXPECT_EQ(BaseTxtTools::GetStr("Missing"), std::nullopt);
    EXPECT_THAT(BaseTxtTools::GetBoolArray("Flags"), ElementsAre(true));
    EXPECT_THAT(BaseTxtTools::GetIntArray("Ints"), ElementsAre(1));
    EXPECT_THAT(BaseTxtTools::GetLongArray("Longs"), ElementsAre(12345678901LL));
    EXPECT_THAT(BaseTxtTools::GetFloatArray("Floats"), ElementsAre(0.5f));
    EXPECT_THAT(BaseTxtTools::GetStrArray("Names"), ElementsAre("a"));
    EXPECT_THROW(BaseTxtTools::GetLong("Missing"), KeyNotFoundError);

    BaseTxtTools::SetInt("Count", 8);
    BaseTxtTools::SetBool("Flag", false);
    EXPECT_EQ(BaseTxtTools::GetInt("Count"), 8);
    EXPECT_FALSE(BaseTxtTools::GetBool("Flag"));
    BaseTxtTools::Init();
    EXPECT_EQ(BaseTxtTools::GetInt("Count"), 3) << "setters last until the next read";
}

TEST_F(BaseTxtToolsTest, ResetNetCfgWithoutTheReviewerFlagChangesOnlyTheDynamicSet) {
    Setup(kEnvironments + kReleaseId + kBackup, 2);
    BaseTxtTools::Init();
    Selection expected = Selection::Current();

    LogCapture log;
    BaseTxtTools::ResetNetCfg(DevType::None, "", false);
    expected.dynamicUrl = "";
    EXPECT_EQ(Selection::Current(), expected);

    BaseTxtTools::ResetNetCfg(DevType::PreRelease, kPreUrl, false);
    expected.dynamicAppId = 200;
    expected.dynamicAppSecret = "pre-secret";
    expected.dynamicUrl = kPreUrl;
    EXPECT_EQ(Selection::Current(), expected);

    BaseTxtTools::ResetNetCfg(DevType::Develop, std::nullopt, false);
    EXPECT_EQ(BaseTxtTools::GetAppUrl(false), std::nullopt);

    EXPECT_FALSE(Store().Exists("IsAuditor"));
    EXPECT_FALSE(Store().Exists("AuditorUrl"));
    EXPECT_FALSE(Store().Exists("AuditorDevType"));
    EXPECT_THAT(log.AllLines(), IsEmpty());
}

TEST_F(BaseTxtToolsTest, ResetNetCfgWithTheReviewerFlagPersistsForTheNextInit) {
    Setup(kEnvironments + kReleaseId + kBackup, 2);
    BaseTxtTools::Init();
    const Selection before = Selection::Current();

    LogCapture log;
    BaseTxtTools::ResetNetCfg(DevType::Develop, "https://first.example", true);
    BaseTxtTools::ResetNetCfg(DevType::PreRelease, kAuditorUrl, true);
    EXPECT_THAT(
        log.Lines(LogLevel::Info),
        ElementsAre("[BaseTxtTools] 审核员模式已持久化: URL=https://first.example, DevType=Develop, IsAuditor=True",
                    "[BaseTxtTools] 审核员模式已持久化: URL=" + kAuditorUrl + ", DevType=PreRelease, IsAuditor=True"));
    EXPECT_TRUE(BaseTxtTools::GetPersistedIsAuditor());
    EXPECT_EQ(Store().LoadString("AuditorUrl"), kAuditorUrl);
    EXPECT_TRUE(Store().LoadBool("IsAuditor"));
    EXPECT_EQ(Store().LoadInt("AuditorDevType"), 1);

    // The local set waits for the next Init.
    EXPECT_EQ(BaseTxtTools::GetAppId(true), before.appId);
    EXPECT_EQ(BaseTxtTools::GetAppUrl(true), before.url);

    BaseTxtTools::Init();
    EXPECT_EQ(Selection::Current(),
              (Selection{200, "pre-secret", kAuditorUrl, kAuditorUrl, 200, "pre-secret", kAuditorUrl, true}));

    // Without the flag the persisted entries stay.
    BaseTxtTools::ResetNetCfg(DevType::FinalRelease, kReleaseUrl, false);
    EXPECT_EQ(Store().LoadString("AuditorUrl"), kAuditorUrl);
}

TEST_F(BaseTxtToolsTest, ResetNetCfgWithAFailingSaveFileLogsAndReturns) {
    Setup(kEnvironments + kReleaseId, 2);
    BaseTxtTools::Init();
    MakeSaveFileUnreadable();

    LogCapture log;
    EXPECT_NO_THROW(BaseTxtTools::ResetNetCfg(DevType::FinalRelease, kAuditorUrl, true));
    const auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("[BaseTxtTools] 审核员模式持久化失败: ")) << errors[0];
    EXPECT_GT(errors[0].size(), std::string("[BaseTxtTools] 审核员模式持久化失败: ").size()) << "the message follows";
    EXPECT_THAT(log.Lines(LogLevel::Info), IsEmpty());
    EXPECT_TRUE(BaseTxtTools::GetPersistedIsAuditor()) << "reviewer mode holds for this run";
    EXPECT_EQ(BaseTxtTools::GetAppUrl(false), kAuditorUrl);
}

TEST_F(BaseTxtToolsTest, BackupAndRestoreCarryThePersistedReviewerAcrossALostSaveFile) {
    Setup(kEnvironments + kReleaseId + kBackup, 2);
    BaseTxtTools::Init();

    LogCapture log;
    EXPECT_EQ(BaseTxtTools::BackupAuditorData(), std::nullopt);
    BaseTxtTools::RestoreAuditorData(std::nullopt);
    EXPECT_THAT(log.AllLines(), IsEmpty());
    EXPECT_FALSE(Store().Exists("IsAuditor"));

    BaseTxtTools::ResetNetCfg(DevType::FinalRelease, kAuditorUrl, true);
    log.Clear();
    const std::optional<AuditorData> backup = BaseTxtTools::BackupAuditorData();
    EXPECT_EQ(backup, (AuditorData{true, kAuditorUrl, 2}));
    EXPECT_THAT(log.Lines(LogLevel::Info),
                ElementsAre("[BaseTxtTools] 备份审核员数据: IsAuditor=True, URL=" + kAuditorUrl + ", DevType=2"));

    std::filesystem::remove(Store().File());
    BaseTxtToolsTestAccess::ResetToProcessStart();
    BaseTxtTools::Init();
    EXPECT_FALSE(BaseTxtTools::GetPersistedIsAuditor());

    log.Clear();
    BaseTxtTools::RestoreAuditorData(backup);
    EXPECT_THAT(log.Lines(LogLevel::Info),
                ElementsAre("[BaseTxtTools] 恢复审核员数据: IsAuditor=True, URL=" + kAuditorUrl + ", DevType=2"));
    EXPECT_TRUE(BaseTxtTools::GetPersistedIsAuditor());
    BaseTxtTools::Init();
    EXPECT_EQ(BaseTxtTools::GetAppUrl(true), kAuditorUrl);
}

TEST_F(BaseTxtToolsTest, BackupOfAFlagAloneAndRestoreOfAClearedRecord) {
    Setup(kEnvironments + kReleaseId, 2);
    Store().SaveBool("IsAuditor", true);
    BaseTxtTools::Init();

    LogCapture log;
    EXPECT_EQ(BaseTxtTools::BackupAuditorData(), (AuditorData{true, std::nullopt, -1}));
    EXPECT_THAT(log.Lines(LogLevel::Info),
                ElementsAre("[BaseTxtTools] 备份审核员数据: IsAuditor=True, URL=, DevType=-1"));

    // Built by the game code: only the flag is written back.
    log.Clear();
    BaseTxtTools::RestoreAuditorData(AuditorData{false, "", -1});
    EXPECT_THAT(log.Lines(LogLevel::Info),
                ElementsAre("[BaseTxtTools] 恢复审核员数据: IsAuditor=False, URL=, DevType=-1"));
    EXPECT_FALSE(BaseTxtTools::GetPersistedIsAuditor());
    EXPECT_FALSE(Store().LoadBool("IsAuditor"));
    EXPECT_FALSE(Store().Exists("AuditorUrl"));
    EXPECT_FALSE(Store().Exists("AuditorDevType"));

    // Failures of the store reach the caller.
    BaseTxtTools::RestoreAuditorData(AuditorData{true, kAuditorUrl, 0});
    MakeSaveFileUnreadable();
    EXPECT_THROW(BaseTxtTools::BackupAuditorData(), Platform::Storage::StorageError);
    EXPECT_THROW(BaseTxtTools::RestoreAuditorData(AuditorData{true, kAuditorUrl, 0}), Platform::Storage::StorageError);
}

}  // namespace
