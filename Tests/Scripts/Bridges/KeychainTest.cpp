// The keychain fallback: values sealed at rest in the stored settings, the
// keychain's results, and what happens when the store cannot be trusted.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/App/Application.h"
#include "Platform/Engine/Log.h"
#include "Platform/Storage/StoredSettings.h"
#include "Scripts/Base/Tool/iOS/IOSKeychainPlugin.h"
#include "Scripts/Base/Tool/iOS/KeychainCipher.h"
#include "Scripts/Base/Tool/iOS/KeychainFallback.h"
#include "Tests/Support/ScratchFolder.h"

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Storage::StoredSettings;

namespace {

// One install: stored settings and install key on a folder, opened afresh by Restart().
class KeychainFallbackTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so folder_ already exists when Restart()
    // opens the settings on it.
    KeychainFallbackTest() { Restart(); }

    // Replaces the in-memory objects but keeps the folder, so what a test reads afterwards has to
    // come from disk.
    void Restart() {
        // store_ is built from the other two objects, so it is dropped before them and rebuilt
        // after them. The resets also end the old settings before new ones open the same folder.
        store_.reset();
        cipher_.reset();
        settings_.reset();
        settings_ = std::make_unique<StoredSettings>(folder_.Path());
        cipher_ = std::make_unique<KeychainCipher>(KeyFile());
        store_ = std::make_unique<KeychainFallback>(*settings_, *cipher_);
    }

    std::filesystem::path KeyFile() const { return folder_.Path() / KeychainFallback::KeyFileName; }
    std::filesystem::path SettingsFile() const { return folder_.Path() / StoredSettings::FileName; }

    KeychainFallback& Store() { return *store_; }
    StoredSettings& Settings() { return *settings_; }

    // Declared first, so it outlives the three pointers that work on its files; store_, declared
    // last, is destroyed before the settings and cipher it was given.
    TestSupport::ScratchFolder folder_{"bridges-test"};
    std::unique_ptr<StoredSettings> settings_;
    std::unique_ptr<KeychainCipher> cipher_;
    std::unique_ptr<KeychainFallback> store_;
};

TEST_F(KeychainFallbackTest, EmptyKeyAnswersNoWithoutTouchingTheStore) {
    EXPECT_FALSE(Store().Save("", "value"));
    EXPECT_FALSE(Store().Exists(""));
    // An empty key loads as nullopt, while a key that was never stored loads as an empty string,
    // so the two cases stay distinguishable.
    EXPECT_EQ(Store().Load(""), std::nullopt);
    EXPECT_FALSE(Store().Delete(""));

    EXPECT_FALSE(Settings().HasKey(""));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    // The fixture has already constructed a cipher on this path, so this also checks that
    // construction alone writes no key file.
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
}

TEST_F(KeychainFallbackTest, ValuesSurviveARestartAndAreNeverInTheClear) {
    // The long entry is 20,000 characters plus an 11-character marker, 20,011 bytes, so sealing is
    // also tried on a value far larger than a token.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"player_token", "s3cret-token-9f1c"},
        {"empty_value", ""},
        {"unicode", "密码-pässwörd-🙂"},
        {"long", std::string(20000, 'x') + "tail-marker"},
    };
    for (const auto& [key, value] : entries) ASSERT_TRUE(Store().Save(key, value)) << key;

    Restart();
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(Store().Exists(key)) << key;
        EXPECT_EQ(Store().Load(key), value) << key;
    }

    // The keys are the caller's keys, the values are sealed.
    const std::string onDisk = TestSupport::ScratchFolder::ReadText(SettingsFile());
    for (const auto& [key, value] : entries) {
        // The surrounding quotes make the search match a complete key name instead of a fragment
        // of other text.
        EXPECT_NE(onDisk.find("\"" + key + "\""), std::string::npos) << key;
        // Searching for an empty string succeeds at position 0 of any text, so the empty value
        // cannot take part in this check.
        if (!value.empty()) {
            EXPECT_EQ(onDisk.find(value), std::string::npos) << key;
        }
    }
    // The loop above looks for the long value as a whole; this also catches the case where just
    // its end is left readable.
    EXPECT_EQ(onDisk.find("tail-marker"), std::string::npos);

    // The install key: its own file, owner-only, a raw key.
    struct stat info {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode carries beside the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(static_cast<std::size_t>(info.st_size), KeychainCipher::KeySize);
}

TEST_F(KeychainFallbackTest, SealingTheSameValueTwiceGivesDifferentTexts) {
    ASSERT_TRUE(Store().Save("a", "same"));
    const std::string first = Settings().GetString("a");
    ASSERT_TRUE(Store().Save("a", "same"));
    // Equal texts would show from the settings file that a value had not changed, so the same key
    // and value must seal differently on each save.
    EXPECT_NE(Settings().GetString("a"), first);
    EXPECT_EQ(Store().Load("a"), "same");
}

TEST_F(KeychainFallbackTest, DeleteAndNeverStoredKeys) {
    // Never stored: loads as "", deletes as true, and nothing is flushed.
    EXPECT_FALSE(Store().Exists("never"));
    EXPECT_EQ(Store().Load("never"), std::string());
    // Deleting an absent key counts as success, because the state the caller asked for already
    // holds.
    EXPECT_TRUE(Store().Delete("never"));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

    ASSERT_TRUE(Store().Save("kept", "1"));
    ASSERT_TRUE(Store().Save("gone", "2"));
    EXPECT_TRUE(Store().Delete("gone"));
    Restart();  // the delete was flushed at once
    EXPECT_FALSE(Store().Exists("gone"));
    EXPECT_EQ(Store().Load("gone"), std::string());
    EXPECT_EQ(Store().Load("kept"), "1");
}

TEST_F(KeychainFallbackTest, AValueThatDoesNotOpenReadsAsNeverStored) {
    ASSERT_TRUE(Store().Save("victim", "original"));
    ASSERT_TRUE(Store().Save("other", "other's secret"));
    // Kept as the valid starting point from which the altered texts below are made.
    const std::string sealed = Settings().GetString("victim");
    std::string flipped = sealed;
    // Writes B over an A and A over anything else, so the middle character is certain to change.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';

    // Another install's key seals a value that this install cannot open.
    TestSupport::ScratchFolder otherInstall{"bridges-test"};
    // The second folder has a key file of its own, so this cipher seals with a different install
    // key.
    KeychainCipher otherCipher(otherInstall.Path() / KeychainFallback::KeyFileName);

    // Each row is a stored text that must not open as victim. The text moved from the other entry
    // was sealed with this install's own key, so it is refused just because the name given to
    // Seal() is bound to the result.
    const std::vector<std::pair<std::string, std::string>> tamperings = {
        {"one character changed", flipped},
        {"truncated", sealed.substr(0, sealed.size() - 8)},
        {"not base64", "%%% not base64 %%%"},
        {"empty text", ""},
        {"shorter than a nonce", "AAAA"},
        {"moved from another key", Settings().GetString("other")},
        {"sealed by another install", otherCipher.Seal("victim", "forged")},
        {"plain text written by hand", "original"},
    };
    for (const auto& [what, text] : tamperings) {
        SCOPED_TRACE(what);
        // Goes straight to the settings, past the cipher, as an edit of the stored file would.
        Settings().SetString("victim", text);
        // A new capture for each row, so an error logged for an earlier row cannot satisfy the
        // checks of this one.
        LogCapture log;
        EXPECT_EQ(Store().Load("victim"), std::string());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[IOSKeychainPlugin] "));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"victim\""));
    }
    // One unreadable entry must not affect its neighbours.
    EXPECT_EQ(Store().Load("other"), "other's secret");
}

TEST_F(KeychainFallbackTest, AnUnusableKeyFileIsKeptAndNothingIsStoredInTheClear) {
    ASSERT_TRUE(Store().Save("before", "sealed under the good key"));
    { std::ofstream(KeyFile(), std::ios::binary | std::ios::trunc) << "short"; }
    // A new cipher has to read the damaged file; the earlier one has already worked with the good
    // key.
    Restart();

    LogCapture log;
    EXPECT_FALSE(Store().Save("secret", "must not leak"));
    EXPECT_EQ(Store().Load("before"), std::string());
    // One error for the refused Save and one for the Load.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "keychain key file"));

    EXPECT_FALSE(Settings().HasKey("secret"));
    // The damaged file must stay as found. Putting a new key in its place would rule out restoring
    // the old one, and with it the values already sealed.
    EXPECT_EQ(TestSupport::ScratchFolder::ReadText(KeyFile()), "short");
    EXPECT_EQ(TestSupport::ScratchFolder::ReadText(SettingsFile()).find("must not leak"), std::string::npos);
}

TEST_F(KeychainFallbackTest, AFailedFlushIsNotReportedAsStored) {
    // The settings were opened by the fixture before this directory took the file's name, so the
    // failure arises when Save() flushes.
    std::filesystem::create_directories(SettingsFile());  // the settings file cannot be replaced
    LogCapture log;
    EXPECT_FALSE(Store().Save("key", "value"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot save the stored settings"));
}

TEST(KeychainCipherTest, CiphersRacingToMakeTheInstallKeyShareOne) {
    TestSupport::ScratchFolder folder{"bridges-test"};
    // The nested folder does not exist yet, so the racing ciphers also have to cope with creating
    // it.
    const auto keyFile = folder.Path() / "nested" / KeychainFallback::KeyFileName;
    constexpr int Racers = 8;
    // Sized before the threads start; each thread writes its own element, so no lock is needed and
    // the vector never reallocates.
    std::vector<std::string> sealed(Racers);
    std::vector<std::thread> threads;
    for (int i = 0; i < Racers; ++i) {
        // The index is captured by value because the loop changes i while the threads run.
        threads.emplace_back([&, i] {
            KeychainCipher cipher(keyFile);
            sealed[i] = cipher.Seal("k", "value " + std::to_string(i));
        });
    }
    for (auto& thread : threads) thread.join();

    KeychainCipher reader(keyFile);
    // A racer that had sealed with a key other than the one left on disk would fail to open here.
    for (int i = 0; i < Racers; ++i) EXPECT_EQ(reader.Open("k", sealed[i]), "value " + std::to_string(i));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(keyFile.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The static plugin works on the default stored settings of the persistent data folder.
TEST(IOSKeychainPluginTest, UsesTheStoredSettingsOfThePersistentDataFolder) {
    TestSupport::ScratchFolder folder{"bridges-test"};
    auto profile = Platform::App::Application::Profile();
    profile.persistentDataPath = folder.Path();
    // Has to come before the first plugin call, which takes its folder from this profile.
    Platform::App::Application::SetProfile(profile);

    EXPECT_FALSE(IOSKeychainPlugin::SaveToKeychain("", "v"));
    EXPECT_FALSE(IOSKeychainPlugin::KeyExists(""));
    EXPECT_EQ(IOSKeychainPlugin::LoadFromKeychain(""), std::nullopt);
    EXPECT_FALSE(IOSKeychainPlugin::DeleteFromKeychain(""));

    EXPECT_TRUE(IOSKeychainPlugin::SaveToKeychain("device_secret", "hunter2-abc"));
    EXPECT_TRUE(IOSKeychainPlugin::KeyExists("device_secret"));
    EXPECT_EQ(IOSKeychainPlugin::LoadFromKeychain("device_secret"), "hunter2-abc");
    EXPECT_EQ(IOSKeychainPlugin::LoadFromKeychain("never"), std::string());

    // A new process would read the same folder.
    StoredSettings reopened(folder.Path());
    KeychainCipher cipher(folder.Path() / KeychainFallback::KeyFileName);
    EXPECT_EQ(KeychainFallback(reopened, cipher).Load("device_secret"), "hunter2-abc");
    const std::string onDisk = TestSupport::ScratchFolder::ReadText(folder.Path() / StoredSettings::FileName);
    EXPECT_EQ(onDisk.find("hunter2"), std::string::npos);

    EXPECT_TRUE(IOSKeychainPlugin::DeleteFromKeychain("device_secret"));
    // The second delete finds nothing and still reports success, like the fallback it uses.
    EXPECT_TRUE(IOSKeychainPlugin::DeleteFromKeychain("device_secret"));
    EXPECT_FALSE(IOSKeychainPlugin::KeyExists("device_secret"));
    // The profile is shared by the whole test process and would otherwise keep naming a folder
    // that is about to be removed.
    Platform::App::Application::ResetProfile();
}

}  // namespace
