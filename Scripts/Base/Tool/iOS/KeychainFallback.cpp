/*
 * Stores sealed texts in the settings and turns exceptions from the cipher and the storage into an
 * error line and a plain result. Save seals, sets and flushes; Load looks the entry up and opens
 * it. The entry's key serves both as the settings key and as the cipher's associated data, so both
 * calls must pass it unchanged.
 */
#include "Scripts/Base/Tool/iOS/KeychainFallback.h"

#include "Platform/Engine/GccFalsePositives.h"
#include "Platform/Engine/Log.h"
#include "Platform/Storage/StorageError.h"

using Platform::Engine::Log;

namespace {

void LogError(std::string_view what) { Log::Error("[IOSKeychainPlugin] " + std::string(what)); }

RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }
RUNTIME_GCC_FALSE_POSITIVE_END

}  // namespace

bool KeychainFallback::Save(std::string_view key, std::string_view value) {
    if (key.empty()) return false;
    try {
        // Seal runs before SetString, so when the install key fails, an earlier entry is left as
        // it was.
        settings_.SetString(key, cipher_.Seal(key, value));
    } catch (const KeychainKeyError& error) {
        LogError("cannot store " + Quoted(key) + ": " + error.what());
        return false;
    } catch (const Platform::Storage::StorageError& error) {
        LogError("cannot store " + Quoted(key) + ": " + error.what());
        return false;
    }
    return Flush();
}

std::optional<std::string> KeychainFallback::Load(std::string_view key) {
    if (key.empty()) return std::nullopt;
    if (!settings_.HasKey(key)) return std::string();
    try {
        // An absent result falls through to the error line and the final "", as a key failure
        // does.
        if (auto value = cipher_.Open(key, settings_.GetString(key))) return value;
        LogError("the stored value of " + Quoted(key) + " does not decrypt; it reads as not stored");
    } catch (const KeychainKeyError& error) {
        LogError("cannot read " + Quoted(key) + ": " + error.what());
    }
    return std::string();
}

bool KeychainFallback::Delete(std::string_view key) {
    if (key.empty()) return false;
    // False here means nothing was removed, so there is no change to flush.
    if (!settings_.DeleteKey(key)) return true;
    return Flush();
}

bool KeychainFallback::Exists(std::string_view key) const { return !key.empty() && settings_.HasKey(key); }

bool KeychainFallback::Flush() {
    try {
        settings_.Save();
        return true;
    } catch (const Platform::Storage::StorageError& error) {
        LogError(std::string("cannot save the stored settings: ") + error.what());
        return false;
    }
}
