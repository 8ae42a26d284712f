/*
 * Checks how BuildSettings is loaded from its JSON asset and how its public key is judged. The
 * fixture tests write BuildSettings.json into a resources folder of their own and read it back
 * through BuildSettings::Load. Load gives nullopt for an absent asset and for an unreadable one,
 * and the unreadable one also leaves one error in the log. The key test needs no files and fills
 * in the settings directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Platform/Engine/Log.h"
#include "Scripts/Base/BuildSettings.h"
#include "Tests/Scripts/Base/FoundationTestApp.h"

namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Packages::ResourcePlayMode;

class BuildSettingsTest : public ::testing::Test {
protected:
    // Points the process-wide resources root at a fresh folder while the test lives, so the asset
    // is absent until the test writes it.
    FoundationTestApp app;
};

TEST_F(BuildSettingsTest, LoadsTheAssetByItsResourcePath) {
    app.WriteBuildSettings({{"PlayMode", "HostPlayMode"},
                            {"netWorkType", 2},
                            {"debugType", 1},
                            {"appStoreURL", "https://apps.example/app"},
                            {"googlePlayURL", "https://play.example/app"},
                            {"packagePublicKey", "ab01"}});
    const std::optional<BuildSettings> settings = BuildSettings::Load();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->PlayMode, ResourcePlayMode::HostPlayMode);
    EXPECT_EQ(settings->netWorkType, 2);
    EXPECT_EQ(settings->debugType, 1);
    EXPECT_EQ(settings->appStoreURL, "https://apps.example/app");
    EXPECT_EQ(settings->googlePlayURL, "https://play.example/app");
    EXPECT_EQ(settings->packagePublicKey, "ab01");

    // Written back, it reads the same.
    EXPECT_EQ(nlohmann::json(*settings).get<BuildSettings>(), *settings);
}

TEST_F(BuildSettingsTest, MissingMembersKeepTheirDefaultsAndAMissingAssetIsAbsent) {
    EXPECT_EQ(BuildSettings::Load(), std::nullopt);

    // An empty object is a valid asset: Load returns a value, with each member at its default.
    app.WriteBuildSettings(nlohmann::json::object());
    EXPECT_EQ(BuildSettings::Load(), BuildSettings{});
    const BuildSettings defaults;
    // The comparison above has the same defaults on both sides and would not notice a change to
    // them, so they are spelled out here.
    EXPECT_EQ(defaults.PlayMode, ResourcePlayMode::EditorSimulateMode);
    EXPECT_EQ(defaults.netWorkType, 0);
    EXPECT_EQ(defaults.appStoreURL, std::nullopt);
    EXPECT_EQ(defaults.googlePlayURL, std::nullopt);
}

TEST_F(BuildSettingsTest, PlayModeIsStoredByValue) {
    const struct {
        // A number is taken over as it is, so 7 comes back as the enum value 7. A name has to be
        // known: FastMode makes the asset unreadable in the next test.
        nlohmann::json playMode;
        ResourcePlayMode expected;
    } cases[] = {
        {0, ResourcePlayMode::EditorSimulateMode},      {1, ResourcePlayMode::OfflinePlayMode},
        {"WebPlayMode", ResourcePlayMode::WebPlayMode}, {4, ResourcePlayMode::CustomPlayMode},
        {7, static_cast<ResourcePlayMode>(7)},
    };
    for (const auto& c : cases) {
        app.WriteBuildSettings({{"PlayMode", c.playMode}});
        const auto settings = BuildSettings::Load();
        ASSERT_TRUE(settings) << c.playMode;
        EXPECT_EQ(settings->PlayMode, c.expected) << c.playMode;
    }
}

TEST_F(BuildSettingsTest, MembersOfTheWrongTypeMakeTheAssetUnreadable) {
    // Nothing is converted to make it fit: 1.5 is not rounded, "2" is not parsed, true is not
    // taken as 1, and 5000000000 exceeds a 32-bit integer. The last entry is valid JSON but an
    // array instead of an object.
    const nlohmann::json badAssets[] = {
        {{"PlayMode", "FastMode"}},      {{"PlayMode", 1.5}},           {{"netWorkType", "2"}},
        {{"netWorkType", 5000000000LL}}, {{"debugType", true}},         {{"appStoreURL", 5}},
        {{"googlePlayURL", {1, 2}}},     {{"packagePublicKey", false}}, nlohmann::json::array(),
    };
    for (const auto& asset : badAssets) {
        app.WriteBuildSettings(asset);
        // A new capture for each asset, so the single error counted below belongs to that asset.
        LogCapture log;
        EXPECT_EQ(BuildSettings::Load(), std::nullopt) << asset;
        EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u) << asset;
    }
}

}  // namespace

namespace {

TEST(BuildSettingsKeyTest, PackagePublicKeyProblemNamesTheFieldUnlessTheKeyIsUsable) {
    const std::string key(64, 'a');
    const struct {
        // The malformed keys have 63 digits, 66 digits, and the right length of 64 with a g, which
        // is not a hex digit.
        std::optional<std::string> packagePublicKey;
        const char* problem;  // a piece of the text; nullptr: usable
    } cases[] = {
        {std::nullopt, "\"packagePublicKey\" is empty"},
        {"", "\"packagePublicKey\" is empty"},
        {key.substr(1), "\"packagePublicKey\" is not a public key"},
        {key + "00", "\"packagePublicKey\" is not a public key"},
        {std::string(63, 'a') + "g", "\"packagePublicKey\" is not a public key"},
        {key, nullptr},
        {" " + std::string(64, 'F') + "\n", nullptr},  // white space around it, either letter case
    };
    for (const auto& c : cases) {
        BuildSettings settings;
        settings.packagePublicKey = c.packagePublicKey;
        const auto problem = settings.PackagePublicKeyProblem();
        if (!c.problem) {
            // The streamed text is evaluated only when the expectation fails, and then problem
            // holds a value, so the dereference is valid.
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem) << c.packagePublicKey.value_or("(absent)");
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_NE(problem->find("64 hex digits"), std::string::npos) << *problem;
    }
}

}  // namespace
