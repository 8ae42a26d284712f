#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

#include "Platform/App/DeviceProfile.h"
#include "Platform/App/DeviceProfileError.h"
#include "Tests/Support/ScratchFolder.h"

using namespace Platform::App;
using TestSupport::ScratchFolder;
namespace fs = std::filesystem;

namespace {

std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const DeviceProfileError& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace

TEST(DeviceProfile, DefaultsServeAndroidFromFoldersOfThisProcess) {
    const DeviceProfile profile = DeviceProfile::Defaults();
    EXPECT_EQ(profile.platform, RuntimePlatform::Android);
    EXPECT_EQ(profile.productName, "GameRuntime");
    EXPECT_EQ(profile.version, "1.0.0");
    EXPECT_EQ(profile.deviceUniqueIdentifier, "");
    EXPECT_EQ(profile.decimalSeparator, '.');
    EXPECT_EQ(profile.reachability, ReachabilitySetting::Auto);
    const fs::path root = fs::temp_directory_path() / ("GameRuntime-" + std::to_string(::getpid()));
    EXPECT_EQ(profile.persistentDataPath.parent_path(), root);
    EXPECT_EQ(profile.streamingAssetsPath.parent_path(), root);
    EXPECT_EQ(profile.temporaryCachePath.parent_path(), root);
    EXPECT_NE(profile.persistentDataPath, profile.temporaryCachePath);
}

TEST(DeviceProfile, LoadsEveryKeyFromAFileWithFoldersRelativeToIt) {
    ScratchFolder scratch;
    const fs::path file = scratch / "app/profile.json";
    ScratchFolder::WriteText(file, R"({
        "persistentDataPath": "data", "streamingAssetsPath": "/opt/app/shipped",
        "temporaryCachePath": "../cache", "resourcesPath": "Resources",
        "productName": "MusicGame", "version": "1.2.0", "platform": "IPhonePlayer",
        "deviceUniqueIdentifier": "device-7", "screenWidth": 720, "screenHeight": 1280,
        "decimalSeparator": ",", "reachability": "carrier"})");
    const DeviceProfile profile = DeviceProfile::LoadFile(file);
    EXPECT_EQ(profile.persistentDataPath, scratch / "app/data");
    EXPECT_EQ(profile.streamingAssetsPath, "/opt/app/shipped");
    EXPECT_EQ(profile.temporaryCachePath, scratch / "cache");
    EXPECT_EQ(profile.resourcesPath, scratch / "app/Resources");
    EXPECT_EQ(profile.productName, "MusicGame");
    EXPECT_EQ(profile.version, "1.2.0");
    EXPECT_EQ(profile.platform, RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(profile.deviceUniqueIdentifier, "device-7");
    EXPECT_EQ(profile.screenWidth, 720);
    EXPECT_EQ(profile.screenHeight, 1280);
    EXPECT_EQ(profile.decimalSeparator, ',');
    EXPECT_EQ(profile.reachability, ReachabilitySetting::Carrier);

    EXPECT_EQ(DeviceProfile::FromJson(profile.ToJson()), profile);
}

TEST(DeviceProfile, RefusesBadJsonValuesNamingTheKey) {
    const struct {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"platfrom": "Android"})", "unknown key \"platfrom\""},
        {R"({"platform": "Linux"})", "\"platform\""},
        {R"({"platform": 0})", "\"platform\""},
        {R"({"decimalSeparator": ";"})", "\"decimalSeparator\""},
        {R"({"decimalSeparator": ".."})", "\"decimalSeparator\""},
        {R"({"screenWidth": "1080"})", "\"screenWidth\""},
        {R"({"screenWidth": -1})", "\"screenWidth\""},
        {R"({"screenHeight": 1.5})", "\"screenHeight\""},
        {R"({"reachability": "wifi"})", "\"reachability\""},
        {R"({"persistentDataPath": ""})", "\"persistentDataPath\""},
        {R"({"version": null})", "\"version\""},
        {R"(["platform", "Android"])", "JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string message = ErrorOf([&] { DeviceProfile::FromJson(nlohmann::json::parse(c.json)); });
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    }
}

TEST(DeviceProfile, UnreadableOrMalformedFilesAreErrorsNamingTheFile) {
    ScratchFolder scratch;
    ScratchFolder::WriteText(scratch / "broken.json", "{ nope");
    ScratchFolder::WriteText(scratch / "bad-value.json", R"({"screenWidth": 0})");
    for (const char* name : {"missing.json", "broken.json", "bad-value.json"}) {
        SCOPED_TRACE(name);
        const std::string message = ErrorOf([&] { DeviceProfile::LoadFile(scratch / name); });
        EXPECT_NE(message.find((scratch / name).string()), std::string::npos) << message;
    }
}

TEST(DeviceProfile, CommandLineOverridesApplyAfterTheFileWhateverTheirOrder) {
    ScratchFolder scratch;
    ScratchFolder::WriteText(scratch / "profile.json", R"({"platform": "IPhonePlayer", "version": "1.0.0"})");
    std::vector<std::string> unused;
    const DeviceProfile profile = DeviceProfile::FromCommandLine(
        {"--profile.version=2.0.1", "--on-dialog=retry", "--profile=" + (scratch / "profile.json").string(),
         "--profile.screenWidth=800", "--profile.deviceUniqueIdentifier=a=b", "--profile.reachability=none"},
        &unused);
    EXPECT_EQ(profile.platform, RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(profile.version, "2.0.1");
    EXPECT_EQ(profile.screenWidth, 800);
    EXPECT_EQ(profile.deviceUniqueIdentifier, "a=b");
    EXPECT_EQ(profile.reachability, ReachabilitySetting::None);
    EXPECT_EQ(unused, std::vector<std::string>{"--on-dialog=retry"});

    EXPECT_NE(ErrorOf([] { DeviceProfile::FromCommandLine({"--profile.platform"}); }).find("--profile.<key>=<value>"),
              std::string::npos);
}

TEST(DeviceProfile, TextOverridesAreCheckedAndAppliedAllOrNothing) {
    const struct {
        const char* key;
        const char* value;
    } bad[] = {{"screenWidth", "12a"}, {"screenWidth", "0"},       {"screenHeight", ""},
               {"screenHeight", " 5"}, {"decimalSeparator", ""},   {"platform", "android"},
               {"size", "1"},          {"screenWidth", "9999999"}, {"persistentDataPath", ""}};
    for (const auto& c : bad) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        DeviceProfile profile = DeviceProfile::Defaults();
        const DeviceProfile before = profile;
        EXPECT_NE(ErrorOf([&] { profile.ApplyOverrides({{"version", "9.9.9"}, {c.key, c.value}}); }), "(no error)");
        EXPECT_EQ(profile, before);
    }
    DeviceProfile profile = DeviceProfile::Defaults();
    profile.ApplyOverrides({{"decimalSeparator", ","}, {"platform", "tvOS"}, {"screenHeight", "1"}});
    EXPECT_EQ(profile.decimalSeparator, ',');
    EXPECT_EQ(profile.platform, RuntimePlatform::tvOS);
    EXPECT_EQ(profile.screenHeight, 1);
}
