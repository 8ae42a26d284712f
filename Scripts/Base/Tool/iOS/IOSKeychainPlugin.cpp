/*
 * Forwards each keychain operation to a KeychainFallback built for that one call over the default
 * settings and a shared cipher. Empty keys are answered first, before the cipher or the settings
 * are looked up.
 */
#include "Scripts/Base/Tool/iOS/IOSKeychainPlugin.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include "Platform/App/Application.h"
#include "Platform/Storage/StoredSettings.h"
#include "Scripts/Base/Tool/iOS/KeychainFallback.h"

namespace {

// The cipher of the current persistent data folder; made again when the device
// profile moves that folder, as the default stored settings follow it too.
KeychainCipher& DefaultCipher() {
    static std::mutex mutex;
    static std::unique_ptr<KeychainCipher> cipher;
    const std::filesystem::path keyFile =
        std::filesystem::path(Platform::App::Application::persistentDataPath()) / KeychainFallback::KeyFileName;
    // The lock covers the comparison and the replacement of the cipher. Replacing it destroys the
    // old one, so a returned reference holds only until a call finds another folder; DefaultStore
    // therefore asks again for every operation.
    std::lock_guard lock(mutex);
    if (!cipher || cipher->KeyFile() != keyFile) cipher = std::make_unique<KeychainCipher>(keyFile);
    return *cipher;
}

KeychainFallback DefaultStore() { return KeychainFallback(Platform::Storage::StoredSettings::Default(), DefaultCipher()); }

}  // namespace

bool IOSKeychainPlugin::SaveToKeychain(std::string_view key, std::string_view value) {
    if (key.empty()) return false;
    return DefaultStore().Save(key, value);
}

std::optional<std::string> IOSKeychainPlugin::LoadFromKeychain(std::string_view key) {
    if (key.empty()) return std::nullopt;
    return DefaultStore().Load(key);
}

bool IOSKeychainPlugin::DeleteFromKeychain(std::string_view key) {
    if (key.empty()) return false;
    return DefaultStore().Delete(key);
}

bool IOSKeychainPlugin::KeyExists(std::string_view key) {
    if (key.empty()) return false;
    return DefaultStore().Exists(key);
}
