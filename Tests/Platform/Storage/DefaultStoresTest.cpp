/*
 * Checks that the two default stores follow the application's persistent data folder when it
 * changes at run time. The test fills both stores in one folder, switches to a second where they
 * must look empty, and switches back to find the values again.
 */
#include <gtest/gtest.h>

#include "Platform/App/Application.h"
#include "Platform/Storage/SaveFileStore.h"
#include "Platform/Storage/StoredSettings.h"
#include "Tests/Support/ScratchFolder.h"

using namespace Platform::Storage;
using Platform::App::Application;
using Platform::App::DeviceProfile;
using TestSupport::ScratchFolder;

namespace {

void UsePersistentFolder(const std::filesystem::path& folder) {
    DeviceProfile profile = DeviceProfile::Defaults();
    profile.persistentDataPath = folder;
    Application::SetProfile(profile);
}

}  // namespace

TEST(DefaultStores, FollowTheApplicationsPersistentDataFolder) {
    ScratchFolder first;
    ScratchFolder second;
    UsePersistentFolder(first.Path());
    SaveFileStore& saveFile = SaveFileStore::Default();
    StoredSettings& settings = StoredSettings::Default();
    saveFile.SaveInt("playerId", 42);
    settings.SetString("PlayerId", "p-42");
    // The settings are written out with an explicit Save, while the save file needs no such call
    // after SaveInt.
    settings.Save();
    EXPECT_EQ(saveFile.File(), first / "SaveFile.json");
    EXPECT_TRUE(std::filesystem::exists(first / "StoredSettings.json"));

    UsePersistentFolder(second.Path());
    EXPECT_EQ(&SaveFileStore::Default(), &saveFile) << "one object, so held references stay valid";
    EXPECT_FALSE(SaveFileStore::Default().Exists("playerId"));
    EXPECT_FALSE(StoredSettings::Default().HasKey("PlayerId"));

    UsePersistentFolder(first.Path());
    EXPECT_EQ(SaveFileStore::Default().LoadInt("playerId"), 42);
    EXPECT_EQ(StoredSettings::Default().GetString("PlayerId"), "p-42");
    // The profile is shared by the whole process, so later tests would otherwise keep using this
    // test's folder.
    Application::ResetProfile();
}
