// What one version-check reply sets: CDN addresses, flags, the environment
// handed to the configuration store, the stored reviewer addresses and the
// forced version.

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Engine/Log.h"
#include "Platform/Storage/SaveFileStore.h"
#include "Scripts/Base/Tool/BaseTxtTools.h"
#include "Tests/Scripts/Launcher/LauncherHarness.h"

using namespace Platform::Engine;
using Platform::Storage::SaveFileStore;
using Access = HotfixUpdateMgrTestAccess;

namespace {

constexpr const char* kUntouched = "untouched://dynamic";

class VersionReplyTest : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        Configure("http://127.0.0.1:9/api", std::nullopt);
    }

    // The state a reply finds: flags set, no stored reviewer addresses, a marker
    // in the configuration store's dynamic address (ResetNetCfg replaces it).
    void Prepare(bool auditor, std::optional<std::string> storedMain, std::optional<std::string> storedBackup) {
        auto& store = SaveFileStore::Default();
        for (const char* key : {"AuditorCdnAddress", "AuditorCdnBackupAddress", "IsAuditor", "AuditorUrl",
                                "AuditorDevType"})
            store.Delete(key);
        if (storedMain) store.SaveString("AuditorCdnAddress", *storedMain);
        if (storedBackup) store.SaveString("AuditorCdnBackupAddress", *storedBackup);
        Access::IsAuditor(Manager()) = auditor;
        Access::IsWhiteList(Manager()) = true;
        BaseTxtTools::RefreshUrlAndSecret(std::string(kUntouched), std::nullopt);
        widgets.dialogNode->SetActive(false);
    }

    void Apply(const std::string& data) { Access::ApplyVersionCheckReply(Manager(), R"({"code":0,"data":)" + data + "}"); }
};

TEST_F(VersionReplyTest, ReplyEdgeCases) {
    struct Case {
        const char* name;
        bool auditorBefore;
        std::optional<std::string> storedMain, storedBackup;
        std::string data;
        std::string cdn, cdnBackup;
        bool whiteList, auditor;
        std::string dynamicUrl;  // kUntouched: ResetNetCfg was not called
        bool upgrade;
        const char* logged;
    };
    const Case cases[] = {
        {"host without scheme and no backup", false, {}, {}, R"({"cdnAddress":"cdn.example/res"})",
         "https://cdn.example/res", "https://cdn.example/res", false, false, kUntouched, false,
         "[HotfixUpdateMgr] 未配置备用CDN地址，使用主CDN作为备用"},
        {"no cdnAddress", false, {}, {}, "{}", "https://", "https://", false, false, kUntouched, false,
         "[HotfixUpdateMgr] isWhiteList = False"},
        {"null backup", false, {}, {}, R"({"cdnAddress":"a","cdnBackupAddress":null})", "https://a", "https://a",
         false, false, kUntouched, false, "未配置备用CDN地址"},
        {"backup given", false, {}, {}, R"({"cdnAddress":"a","cdnBackupAddress":"b/x"})", "https://a",
         "https://b/x", false, false, kUntouched, false, "[HotfixUpdateMgr] 获取到备用CDN地址: https://b/x"},
        {"address given as a number", false, {}, {}, R"({"cdnAddress":5})", "https://5", "https://5", false, false,
         kUntouched, false, ""},
        {"whitelist as text stays false", false, {}, {}, R"({"cdnAddress":"a","whitelist":"true"})", "https://a",
         "https://a", false, false, kUntouched, false, "[HotfixUpdateMgr] isWhiteList = False"},
        {"whitelist set", false, {}, {}, R"({"cdnAddress":"a","whitelist":true})", "https://a", "https://a", true,
         false, kUntouched, false, "[HotfixUpdateMgr] isWhiteList = True isAuditor = False"},
        {"preInfo without auditor keeps the flag", true, {}, {},
         R"({"cdnAddress":"a","preInfo":{"env":0,"serverAddress":"http://dev/api"}})", "https://a", "https://a",
         false, true, "http://dev/api", false, "[HotfixUpdateMgr] mNetType = Develop"},
        {"no preInfo: nothing handed on", true, {}, {}, R"({"cdnAddress":"a"})", "https://a", "https://a", false,
         true, kUntouched, false, "[HotfixUpdateMgr] isWhiteList = False isAuditor = True"},
        {"env as text is None", false, {}, {},
         R"({"cdnAddress":"a","preInfo":{"auditor":false,"env":"1","serverAddress":"s"}})", "https://a",
         "https://a", false, false, "s", false, "[HotfixUpdateMgr] mNetType = None"},
        {"env outside the enumeration", false, {}, {}, R"({"cdnAddress":"a","preInfo":{"env":7}})", "https://a",
         "https://a", false, false, "", false, "[HotfixUpdateMgr] mNetType = 7"},
        {"stored main address alone wins", false, "https://rev.example/main", {},
         R"({"cdnAddress":"x","cdnBackupAddress":"y"})", "https://rev.example/main", "https://rev.example/main",
         false, false, kUntouched, false,
         "[HotfixUpdateMgr] 加载本地保存的审核员CDN地址: 主=https://rev.example/main, 备=https://rev.example/main"},
        {"stored pair wins", false, "https://rev/m", "https://rev/b", R"({"cdnAddress":"x"})", "https://rev/m",
         "https://rev/b", false, false, kUntouched, false, "加载本地保存的审核员CDN地址"},
        {"forced version equal", false, {}, {}, R"({"cdnAddress":"a","forceVersion":"1.0.9"})", "https://a",
         "https://a", false, false, kUntouched, false, ""},
        {"forced version older", false, {}, {}, R"({"cdnAddress":"a","forceVersion":"1.0.8"})", "https://a",
         "https://a", false, false, kUntouched, false, ""},
        {"forced version newer", false, {}, {}, R"({"cdnAddress":"a","forceVersion":"1.0.10"})", "https://a",
         "https://a", false, false, kUntouched, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.auditorBefore, c.storedMain, c.storedBackup);
        LogCapture log;
        ASSERT_NO_THROW(Apply(c.data));
        auto& manager = Manager();
        EXPECT_EQ(Access::CdnAddress(manager), c.cdn);
        EXPECT_EQ(Access::CdnBackupAddress(manager), c.cdnBackup);
        EXPECT_EQ(Access::IsWhiteList(manager), c.whiteList);
        EXPECT_EQ(Access::IsAuditor(manager), c.auditor);
        EXPECT_EQ(BaseTxtTools::GetAppUrl(false).value_or("<absent>"), c.dynamicUrl);
        EXPECT_EQ(widgets.DialogShown(), c.upgrade);
        if (c.upgrade) {
            EXPECT_EQ(widgets.titleText->text(), Term("1429"));
        }
        EXPECT_TRUE(log.Contains(c.logged));
        // Reviewer addresses are saved only by a reply with preInfo that leaves the reviewer flag set.
        const bool saves = c.auditor && c.data.find("preInfo") != std::string::npos;
        EXPECT_EQ(SaveFileStore::Default().Exists("AuditorCdnAddress"), saves || c.storedMain.has_value());
    }
}

TEST_F(VersionReplyTest, UnusableRepliesThrowAndKeepWhatWasAlreadySet) {
    Prepare(false, {}, {});
    const char* bodies[] = {"", "[]", "not json", R"({"code":0})", R"({"code":0,"data":null})",
                            R"({"code":0,"data":"x"})"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        EXPECT_ANY_THROW(Access::ApplyVersionCheckReply(Manager(), body));
    }
    // An environment beyond 32 bits fails the reply after the addresses were set.
    EXPECT_ANY_THROW(Apply(R"({"cdnAddress":"new.example","preInfo":{"env":99999999999}})"));
    EXPECT_EQ(Access::CdnAddress(Manager()), "https://new.example");
    EXPECT_EQ(BaseTxtTools::GetAppUrl(false), std::optional<std::string>(kUntouched));
}

TEST_F(VersionReplyTest, ReviewerModePersistsAndReloads) {
    Prepare(false, {}, {});
    Apply(R"({"cdnAddress":"cdn.example/rev","cdnBackupAddress":"cdn-b.example/rev",
              "preInfo":{"auditor":true,"env":1,"serverAddress":"http://reviewer.example/api"}})");
    auto& store = SaveFileStore::Default();
    EXPECT_TRUE(Access::IsAuditor(Manager()));
    EXPECT_EQ(store.LoadString("AuditorCdnAddress"), "https://cdn.example/rev");
    EXPECT_EQ(store.LoadString("AuditorCdnBackupAddress"), "https://cdn-b.example/rev");
    EXPECT_TRUE(BaseTxtTools::GetPersistedIsAuditor());

    // A later reply names other addresses: the stored reviewer ones stay in force.
    LogCapture log;
    Apply(R"({"cdnAddress":"cdn.example/other","preInfo":{"env":1,"serverAddress":"http://reviewer.example/api"}})");
    EXPECT_EQ(Access::CdnAddress(Manager()), "https://cdn.example/rev");
    EXPECT_EQ(Access::CdnBackupAddress(Manager()), "https://cdn-b.example/rev");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[HotfixUpdateMgr] 已保存审核员CDN地址: 主=https://cdn.example/rev, "
                                             "备=https://cdn-b.example/rev"));

    // The next start of the chain talks to the reviewer's environment.
    BaseTxtTools::Init();
    EXPECT_EQ(BaseTxtTools::GetAppUrl(true), std::optional<std::string>("http://reviewer.example/api"));
    EXPECT_EQ(BaseTxtTools::GetAppId(true), 200002);
}

TEST_F(VersionReplyTest, FailingSaveFileIsLoggedAndTheReplyStillApplies) {
    Prepare(false, {}, {});
    const auto file = SaveFileStore::Default().File();
    std::filesystem::create_directories(file / "inside");  // unreadable, and not to be set aside

    LogCapture log;
    ASSERT_NO_THROW(Apply(R"({"cdnAddress":"a","preInfo":{"auditor":true,"env":1,"serverAddress":"s"}})"));
    EXPECT_EQ(Access::CdnAddress(Manager()), "https://a");
    EXPECT_TRUE(Access::IsAuditor(Manager()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[HotfixUpdateMgr] 获取本地审核员CDN地址失败: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[HotfixUpdateMgr] 审核员模式cdn地址持久化失败: "));
    std::filesystem::remove_all(file);
}

}  // namespace
