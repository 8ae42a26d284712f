#pragma once
// BaseTxtTools: static facade over the app's one configuration store (LuaTxt,
// resource path "Res/Config/Cfg"). Init, at every start of the update chain,
// re-reads the store and selects the local set of one server environment: the
// app id, app secret, API address and backup address of the environment that
// the build settings name, or, once the service has marked this installation as
// a reviewer installation, of the environment and address persisted in the save
// file. ResetNetCfg applies the dynamic set that the version-check reply assigns
// and persists reviewer mode.
//
// Environment keys (the id read with GetInt, -1 when missing; the texts with
// GetStr, absent when missing):
//   0 Develop       DebugAppId       DebugAppSecret       DebugAppUrl
//   1 PreRelease    PreReleaseAppId  PreReleaseAppSecret  PreReleaseAppUrl
//   2 FinalRelease  ReleaseAppId     ReleaseAppSecret     ReleaseAppUrl   ReleaseAppBackUpUrl
// Save-file entries (Platform::Storage::SaveFileStore::Default()): "AuditorUrl"
// (text), "IsAuditor" (flag), "AuditorDevType" (integer).
//
// Errors: Init passes on the configuration reader's errors, MissingAssetError
// for missing build settings and the save-file store's errors (the members keep
// what was set before). ResetNetCfg logs a failing save-file store and returns.
// BackupAuditorData and RestoreAuditorData pass the store's errors on. The typed
// lookups throw InvalidStateError before the first Init.
//
// Main thread only; no lock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Base/Tool/AuditorData.h"
#include "Scripts/Base/Tool/DevType.h"
#include "Scripts/Base/Tool/LuaTxt.h"

class BaseTxtTools {
public:
    BaseTxtTools() = default;

    // Reloads the configuration and selects the local set; true whenever it completes.
    static bool Init();

    // Applies the environment that the version-check reply assigns; with
    // isAuditor, persists reviewer mode (in force from the next Init).
    static void ResetNetCfg(DevType type, std::optional<std::string> url, bool isAuditor);

    static std::int32_t GetAppId(bool sourceLocal);
    static std::optional<std::string> GetAppSecret(bool sourceLocal);
    static std::optional<std::string> GetAppUrl(bool sourceLocal);
    static std::optional<std::string> GetAppBackUpUrl();
    static void RefreshUrlAndSecret(std::optional<std::string> url, std::optional<std::string> secret);

    static bool GetPersistedIsAuditor();
    // The persisted reviewer data; absent when reviewer mode is not persisted.
    static std::optional<AuditorData> BackupAuditorData();
    static void RestoreAuditorData(const std::optional<AuditorData>& backupData);

    // The loaded configuration's lookups (see LuaTxt for a missing key).
    static bool GetBool(std::string_view name);
    static void SetBool(std::string_view name, bool value);
    static std::int32_t GetInt(std::string_view name);
    static void SetInt(std::string_view name, std::int32_t value);
    static std::int64_t GetLong(std::string_view name);
    static float GetFloat(std::string_view name);
    static std::optional<std::string> GetStr(std::string_view name);
    static std::vector<bool>& GetBoolArray(std::string_view name);
    static std::vector<std::int32_t>& GetIntArray(std::string_view name);
    static std::vector<std::int64_t>& GetLongArray(std::string_view name);
    static std::vector<float>& GetFloatArray(std::string_view name);
    static std::vector<std::string>& GetStrArray(std::string_view name);

    static constexpr std::string_view SAVE_KEY_AUDITOR_URL = "AuditorUrl";
    static constexpr std::string_view SAVE_KEY_IS_AUDITOR = "IsAuditor";
    static constexpr std::string_view SAVE_KEY_AUDITOR_DEV_TYPE = "AuditorDevType";

private:
    friend struct BaseTxtToolsTestAccess;

    // Reads the text asset at source.Path() into the store (which it does not empty first).
    static void ReadLuaTxt(LuaTxt& source);
    static LuaTxt& Cfg();

    static inline std::optional<LuaTxt> mCfg;
    static inline std::int32_t mAppId = 0;
    static inline std::optional<std::string> mAppSecret;
    static inline std::optional<std::string> mUrl;
    static inline std::optional<std::string> mBackUpUrl;
    static inline std::int32_t mDynamicAppId = 0;
    static inline std::optional<std::string> mDynamicAppSecret;
    static inline std::optional<std::string> mDynamicUrl;
    static inline bool mIsAuditorPersisted = false;
};
